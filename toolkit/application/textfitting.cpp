#include "toolkit/application/textfitting.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace varnholt::toolkit {

namespace {

// Labels whose designed tops lie this close together stand in one row.
constexpr int kRowBand = 4;
// The smallest size a substitute is set in, however long its text.
constexpr int kSmallestPixelSize = 6;
// How much wider a bold face sets a text than the regular one, near enough for a first guess.
constexpr double kBoldWidening = 1.12;

struct FittedWidget {
    QWidget* widget;
    QRect designed;
    bool sizedToText;
};

// Widgets that showed one text in a designed font share that font: the substitute takes one size
// for all of them, so that they keep looking alike.
struct FontRole {
    QFont font;
    std::vector<FittedWidget> widgets;
};

// The room a button's style puts around its text (its size hint would add the least width the
// style gives any button).
int AroundButtonText(const QPushButton* button) {
    const QStyle* style = button->style();
    return style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
}

QString TextOf(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        return button->text();
    }
    return static_cast<const QLabel*>(widget)->text();
}

// The size the widget's text needs in its own font. A label's height is its font's character
// height, which is how its designed box was measured (the line below and above it may reach
// beyond the box, as with the designed face); a button needs the whole line inside its frame.
QSize Needed(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        const int around = AroundButtonText(button);
        return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()) +
               QSize(around, around);
    }
    return {widget->sizeHint().width(), QFontInfo(widget->font()).pixelSize()};
}

bool Fits(const FittedWidget& fitted) {
    const QSize needed = Needed(fitted.widget);
    return needed.width() <= fitted.designed.width() && needed.height() <= fitted.designed.height();
}

void SetPixelSize(const FontRole& role, int pixelSize) {
    QFont font = role.font;
    font.setPixelSize(pixelSize);
    // Where that is the application's font in all but name, it is taken as such: the font system
    // then has it loaded already.
    const QFont application = QApplication::font();
    const QFontInfo shown(application);
    if (pixelSize == shown.pixelSize() && font.family() == shown.family() &&
        font.weight() == application.weight() && font.italic() == application.italic() &&
        font.underline() == application.underline()) {
        font = application;
    }
    for (const FittedWidget& fitted : role.widgets) {
        fitted.widget->setFont(font);
    }
}

// The largest size, up to the designed one, at which every text of the role fits its designed box.
// Text grows with the size, so the size is first worked out from the reference font (the
// application's, loaded already) scaled to it; measuring in the role's own font at every size it
// passes would load each of those sizes from the font system. Only a fit that is close, or a weight
// other than the reference's, is measured in the chosen size itself.
void FitRole(const FontRole& role, const QFont& reference) {
    const int designedSize = role.font.pixelSize();
    const QFontMetricsF metrics(reference);
    const double perPixel = 1.0 / QFontInfo(reference).pixelSize();
    double scale = 1.0; // the largest share of the designed size that fits, by that estimate
    for (const FittedWidget& fitted : role.widgets) {
        const auto* button = qobject_cast<const QPushButton*>(fitted.widget);
        const double around = button != nullptr ? AroundButtonText(button) : 0.0;
        QSizeF text =
            metrics.size(Qt::TextShowMnemonic, TextOf(fitted.widget)) * perPixel * designedSize;
        if (button == nullptr) {
            text.setHeight(designedSize);
        }
        if (role.font.bold()) {
            text.setWidth(text.width() * kBoldWidening);
        }
        if (text.width() > 0 && text.height() > 0) {
            scale = std::min({scale, (fitted.designed.width() - around) / text.width(),
                              (fitted.designed.height() - around) / text.height()});
        }
    }
    constexpr double kComfortable = 1.1;
    const int size =
        std::clamp(int(designedSize * std::min(scale, 1.0)), kSmallestPixelSize, designedSize);
    SetPixelSize(role, size);
    if (designedSize * scale >= size * kComfortable && role.font.weight() == reference.weight()) {
        return;
    }
    for (int smaller = size; smaller > kSmallestPixelSize &&
                             !std::all_of(role.widgets.begin(), role.widgets.end(), Fits);) {
        SetPixelSize(role, --smaller);
    }
}

// Sets the labels of each row on one baseline: the lowest of their designed tops plus ascents.
void AlignBaselines(std::vector<FittedWidget> labels) {
    std::sort(labels.begin(), labels.end(), [](const FittedWidget& a, const FittedWidget& b) {
        return a.designed.top() < b.designed.top();
    });
    for (auto row = labels.begin(); row != labels.end();) {
        const auto rowEnd = std::find_if(row, labels.end(), [&row](const FittedWidget& w) {
            return w.designed.top() - row->designed.top() > kRowBand;
        });
        int baseline = 0;
        for (auto it = row; it != rowEnd; ++it) {
            baseline = std::max(baseline, it->designed.top() + it->widget->fontMetrics().ascent());
        }
        for (auto it = row; it != rowEnd; ++it) {
            it->widget->move(it->designed.left(), baseline - it->widget->fontMetrics().ascent());
        }
        row = rowEnd;
    }
}

} // namespace

void FitTexts(QWidget& root) {
    // A missing face is replaced by the application's own, which is loaded already: asking the
    // font system for the nearest match of each missing name would cost a search per name at
    // start and gives that same face on an ordinary system.
    const QString substitute = QFontInfo(QApplication::font()).family();
    // One list of the installed faces: asking for each name would ask the font system each time.
    const QStringList installed = QFontDatabase::families();
    std::vector<FontRole> roles;
    std::vector<FittedWidget> rowLabels;
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        const QVariant pixelHeight = widget->property("fontPixelHeight");
        const bool sizedToText = widget->property("autoSize").toBool();
        const auto* label = qobject_cast<QLabel*>(widget);
        const bool showsOneText = (label != nullptr && label->pixmap().isNull()) ||
                                  qobject_cast<QPushButton*>(widget) != nullptr;
        if (!pixelHeight.isValid() && !showsOneText) {
            continue;
        }
        QFont font = widget->font();
        if (pixelHeight.isValid()) {
            font.setPixelSize(pixelHeight.toInt());
            if (!installed.contains(font.family(), Qt::CaseInsensitive)) {
                widget->setProperty("designedFamily", font.family());
                font.setFamilies({substitute});
            }
            widget->setFont(font);
        }
        if (!showsOneText) {
            continue;
        }
        const FittedWidget fitted{widget, widget->geometry(), sizedToText};
        if (!pixelHeight.isValid()) {
            // The window's font is left alone where the text fits.
            if (Fits(fitted)) {
                continue;
            }
            font.setPixelSize(QFontInfo(font).pixelSize());
        }
        const auto role = std::find_if(roles.begin(), roles.end(),
                                       [&font](const FontRole& r) { return r.font == font; });
        if (role == roles.end()) {
            roles.push_back({font, {fitted}});
        } else {
            role->widgets.push_back(fitted);
        }
    }
    QFont reference = QApplication::font();
    reference.setFamilies({substitute});
    for (const FontRole& role : roles) {
        FitRole(role, reference);
        for (const FittedWidget& fitted : role.widgets) {
            if (fitted.sizedToText) {
                fitted.widget->adjustSize();
                rowLabels.push_back(fitted);
            }
        }
    }
    AlignBaselines(std::move(rowLabels));
}

} // namespace varnholt::toolkit
