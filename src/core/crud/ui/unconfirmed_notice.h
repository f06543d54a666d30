#pragma once

#include <QFrame>
#include <QString>

class QLabel;

namespace orvella::crud {

// The sentence of a write that may have been recorded, kept on its page until the user acts:
// they put it away (its "OK"), or send the write again after the question it raises. It sits
// in the page's "unconfirmedWriteSlot" when the page has one (the point of sale puts it
// above Pay), else at the top of the page's own layout, else over the page's top edge.
// Parts: "unconfirmedWriteNotice", its text "unconfirmedWriteText" and "unconfirmedWriteDismiss".
class UnconfirmedNotice final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UnconfirmedNotice)
public:
    // Shows text on page, replacing the sentence it holds. Null page: nothing.
    static UnconfirmedNotice* show(QWidget* page, const QString& text);
    // The sentence standing on page, if any.
    static UnconfirmedNotice* on(QWidget* page);

    QString text() const;
    // Puts the sentence away.
    void dismiss();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit UnconfirmedNotice(QWidget* parent);
    void setText(const QString& text);
    void followTopEdge();

    QLabel* m_text = nullptr;
    bool m_floating = false;
};

} // namespace orvella::crud
