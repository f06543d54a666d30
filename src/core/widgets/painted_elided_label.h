#pragma once

#include <QColor>
#include <QWidget>

namespace orvella {

// One line of plain text painted in the font and colour it is given (no style sheet reaches
// it), cut with an ellipsis when the room is short. It starts at the side where the widget's
// own direction starts, not the text's: an Arabic name in a left-to-right row starts at the left.
class PaintedElidedLabel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaintedElidedLabel)
public:
    // How the label asks its row for room.
    enum class Fit {
        // Grows into the room of its row, asks for the width of its text, may give up all of
        // it; the tip shows the whole text.
        Stretch,
        // Keeps the height of its line, asks for two pixels more than its text and keeps room
        // for a few letters ("Mmm…"); the whole text is its accessible name.
        Compact,
    };

    PaintedElidedLabel(
        const QString& text, const QFont& font, const QColor& colour, Fit fit, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

    QString m_text;
    QColor m_colour;
    Fit m_fit;
};

} // namespace orvella
