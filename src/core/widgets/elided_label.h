#pragma once

#include <QLabel>

namespace orvella {

// One line of plain text that keeps its whole text (text(), fullText(), its tip) and paints it
// cut with an ellipsis at the width it gets. Its style sheet or palette give its font and colour,
// as for any label. It gives up all its width to its row; a label that should ask for the
// width of its text sets a Preferred size policy.
class ElidedLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ElidedLabel)
public:
    explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

    // The whole text, shown whole in the tip.
    void setFullText(const QString& text);
    QString fullText() const { return text(); }

    // As wide as the whole text, as high as a label's line.
    QSize sizeHint() const override;
    // No width at all, a label's line high.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvella
