#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <QCoroTask>

#include <type_traits>

namespace orvella {

// A dialog drawn inside the calling window: a dimming barrier over the whole window with
// the content centred on it (or along its bottom edge, for sheets). Every way of closing it
// ends in exactly one finished(): with the value given to done(), or with an invalid value
// when the barrier is tapped (if dismissible), Escape is pressed, the dialog is destroyed or
// its window goes away.
class OverlayDialog final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OverlayDialog)
public:
    enum class Placement { Centre, Bottom };

    // The dialog covers `context`'s top-level window.
    explicit OverlayDialog(QWidget* context, bool barrierDismissible = true,
                           Placement placement = Placement::Centre);
    ~OverlayDialog() override;

    // Takes ownership of `content`, laid out at its size hint (the width of the window for a
    // bottom sheet, height capped to the window).
    void setContent(QWidget* content);
    QWidget* content() const { return _content; }
    void setBarrierColor(QColor color) { _barrier = color; }

    void open();
    // Closes the dialog with `result` (once; later calls do nothing).
    void done(const QVariant& result = {});
    bool isFinished() const { return _finished; }

    // Closes the dialog when signal of content (one of its children) comes, with the value the
    // signal carries, or with no value from a signal that carries none.
    template <typename Content, typename... Args>
    void closeOn(Content* content, void (Content::*signal)(Args...))
    {
        static_assert(sizeof...(Args) <= 1, "a dialog closes with one value at most");
        connect(content, signal, this,
                [this](const std::decay_t<Args>&... value) { done(QVariant(value)...); });
    }

    // Waits for the dialog to finish and gives its result.
    static QCoro::Task<QVariant> result(QPointer<OverlayDialog> dialog);
    // Shows content in the dialog, opens it and waits for its result.
    static QCoro::Task<QVariant> present(QPointer<OverlayDialog> dialog, QWidget* content);
    // The open dialog on top in `window`, if any (tests use it to drive dialogs).
    static OverlayDialog* topmost(QWidget* window);

Q_SIGNALS:
    void finished(const QVariant& result);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Backtab go round the dialog's own controls, never to the page under it.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutContent();

    bool _dismissible;
    Placement _placement;
    QColor _barrier{0, 0, 0, 138};
    QPointer<QWidget> _content;
    // Where the keyboard focus was when the dialog opened: it goes back there when it closes.
    QPointer<QWidget> _focusBefore;
    bool _finished = false;
};

} // namespace orvella
