// SpokenLabel: a label whose new texts screen readers speak as they come, for a result line that
// changes while the focus stays on a button.
#pragma once

#include <QLabel>

namespace varnholt::toolkit {

// Screen readers see it as a notification with its text as the name. Orca speaks a label's new
// text only while the label has the focus, which a label never gets; a notification it speaks
// whenever one is shown, wherever the focus is. Qt 6.4 has no announcement of its own.
class SpokenLabel : public QLabel {
    Q_OBJECT

public:
    explicit SpokenLabel(QWidget* parent = nullptr);

    // Shows text and has screen readers speak it, also when it is the text shown already.
    void Say(const QString& text);
};

} // namespace varnholt::toolkit
