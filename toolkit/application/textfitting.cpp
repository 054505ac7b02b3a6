#include "toolkit/application/textfitting.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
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
// The smallest size a text is set in, however long it is.
constexpr int kSmallestPixelSize = 6;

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
    for (const FittedWidget& fitted : role.widgets) {
        fitted.widget->setFont(font);
    }
}

bool AllFit(const FontRole& role) {
    return std::all_of(role.widgets.begin(), role.widgets.end(), Fits);
}

// The largest size, up to the designed one, at which every text of the role fits its designed box.
// Each size tried loads a font engine, the costliest part of a start: a text's size grows about
// in proportion to the font's, so the search starts where the texts at the designed size say
// and steps from there, to the same size a search down from the designed one finds.
void FitRole(const FontRole& role) {
    const int designed = role.font.pixelSize();
    SetPixelSize(role, designed);
    if (designed <= kSmallestPixelSize || AllFit(role)) {
        return;
    }
    double scale = 1.0;
    for (const FittedWidget& fitted : role.widgets) {
        const QSize needed = Needed(fitted.widget);
        scale = std::min({scale, double(fitted.designed.width()) / std::max(1, needed.width()),
                          double(fitted.designed.height()) / std::max(1, needed.height())});
    }
    int size = std::clamp(static_cast<int>(designed * scale), kSmallestPixelSize, designed - 1);
    SetPixelSize(role, size);
    if (AllFit(role)) {
        while (size + 1 < designed) {
            SetPixelSize(role, size + 1);
            if (!AllFit(role)) {
                SetPixelSize(role, size);
                return;
            }
            ++size;
        }
        return;
    }
    while (size > kSmallestPixelSize && !AllFit(role)) {
        SetPixelSize(role, --size);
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
    // A missing face is replaced by the application's own, in the designed size and weight.
    const QString substitute = QFontInfo(QApplication::font()).family();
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
    for (const FontRole& role : roles) {
        FitRole(role);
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
