#pragma once

#include <QString>
#include <QWidget>

namespace orvella {

// The six-cell code entry: one character per cell (45 x 52, 11 apart, centred; characters in
// size 20). Any character may be typed; Backspace removes the last, Ctrl+V pastes (cut to six),
// Return or Enter asks to submit. Empty cells have a light grey border (radius 10), the cell
// that takes the next character a primary border over a 10 % primary fill while the entry has
// the focus, filled cells a light grey fill with a dark border; an error turns the borders red
// and shows the message under the cells.
class OtpEntry final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OtpEntry)
public:
    static constexpr int kLength = 6;
    static constexpr int kCellWidth = 45;
    static constexpr int kCellHeight = 52;
    static constexpr int kGap = 11;

    explicit OtpEntry(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // Shorter than six characters: "Enter valid OTP" under the cells. True when it passes.
    bool validate();
    QString errorText() const { return m_error; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void textChanged(const QString& text);
    void submitted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    void append(const QString& characters);
    QRect cellRect(int index) const;

    QString m_text;
    QString m_error;
};

} // namespace orvella
