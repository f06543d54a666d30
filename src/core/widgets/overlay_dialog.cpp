/*
 * Covers a window with a dimmed layer that holds one content widget and reports a single answer
 * through finished(). open() lays the content out, shows the layer and takes the focus; done(), or
 * the destructor when no answer was given, sets _finished and emits. The coroutine result() waits
 * for that signal, and present() chains setContent(), open() and result(). The layer filters its
 * parent's events so that it follows the window's size.
 */
#include "core/widgets/overlay_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace orvella {

OverlayDialog::OverlayDialog(QWidget* context, bool barrierDismissible, Placement placement)
    : QWidget(context ? context->window() : nullptr), _dismissible(barrierDismissible),
      _placement(placement)
{
    setObjectName(QStringLiteral("overlayDialog"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    hide();
}

OverlayDialog::~OverlayDialog()
{
    // A dialog that goes away without an answer (its window closed) still answers once.
    if (!_finished) {
        _finished = true;
        Q_EMIT finished(QVariant());
    }
}

void OverlayDialog::setContent(QWidget* content)
{
    // The previous content is deleted before the new one is taken, so content must not be the
    // widget already held.
    delete _content;
    _content = content;
    if (_content) {
        _content->setParent(this);
        _content->show();
    }
    layoutContent();
}

void OverlayDialog::layoutContent()
{
    if (!parentWidget())
        return;
    setGeometry(parentWidget()->rect());
    if (!_content)
        return;
    const QSize hint = _content->sizeHint().expandedTo(_content->minimumSizeHint());
    if (_placement == Placement::Bottom) {
        const int w = width();
        // A sheet may take more than half the window, but leaves a strip of the page above it.
        const int h = std::min(_content->hasHeightForWidth() ? _content->heightForWidth(w)
                                                             : hint.height(),
                               std::max(0, height() - 40));
        // In a window 600 high, a sheet asking for 700 gets min(700, 560) = 560 and starts at y =
        // 40.
        _content->setGeometry(0, height() - h, w, h);
    } else {
        const int w = std::min(hint.width(), width());
        const int h = std::min(_content->hasHeightForWidth() ? _content->heightForWidth(w)
                                                             : hint.height(),
                               height());
        _content->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    }
}

void OverlayDialog::open()
{
    // Focus already inside the dialog is not remembered, since done() could not return it to a
    // hidden widget.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != this && !isAncestorOf(focus))
        _focusBefore = focus;
    layoutContent();
    show();
    raise();
    // Starts from the widget that follows the content in the focus chain. If that lies outside the
    // content or takes no focus, the dialog takes it itself, so that Escape still reaches
    // keyPressEvent().
    QWidget* first = _content ? _content->nextInFocusChain() : nullptr;
    if (first && _content->isAncestorOf(first) && first->focusPolicy() != Qt::NoFocus)
        first->setFocus();
    else
        setFocus();
}

void OverlayDialog::done(const QVariant& result)
{
    if (_finished)
        return;
    // Set before hiding and emitting, so a done() called from a handler of either returns at once.
    _finished = true;
    // Has to be read before hide(), which takes the focus away from the dialog's children.
    const bool hadFocus = hasFocus() || isAncestorOf(QApplication::focusWidget());
    hide();
    if (hadFocus && _focusBefore && _focusBefore->isVisible() && _focusBefore->isEnabled())
        _focusBefore->setFocus(Qt::OtherFocusReason);
    Q_EMIT finished(result);
    // Deletion waits for the event loop because done() may be running inside a signal or event
    // handler of the dialog or its content.
    deleteLater();
}

OverlayDialog* OverlayDialog::topmost(QWidget* window)
{
    if (!window)
        return nullptr;
    const auto dialogs = window->window()->findChildren<OverlayDialog*>(Qt::FindDirectChildrenOnly);
    // raise() moves a widget to the end of its parent's child list, so the search runs backwards
    // to meet the topmost dialog first.
    for (auto it = dialogs.crbegin(); it != dialogs.crend(); ++it)
        if (!(*it)->_finished && (*it)->isVisible())
            return *it;
    return nullptr;
}

namespace {

// Resumes the waiting coroutine after finished(), from the event loop, so that it never runs
// inside the dialog's destructor or signal emission. Unlike a queued connection to the
// dialog itself, the resumption survives the dialog's deletion.
struct FinishedAwaiter
{
    QPointer<OverlayDialog> dialog;
    QVariant value;
    QMetaObject::Connection connection;

    // A dialog that is gone or already finished will not emit again, so the coroutine goes on
    // without suspending and gets an invalid value.
    bool await_ready() const noexcept { return !dialog || dialog->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        connection = QObject::connect(
            dialog.data(), &OverlayDialog::finished, QCoreApplication::instance(),
            [this, waiting](const QVariant& result) {
                QObject::disconnect(connection);
                // Copied because the signal's argument may be gone by the time the queued
                // resumption runs.
                value = result;
                QMetaObject::invokeMethod(QCoreApplication::instance(),
                                          [waiting] { waiting.resume(); }, Qt::QueuedConnection);
            });
    }
    QVariant await_resume() { return value; }
};

} // namespace

QCoro::Task<QVariant> OverlayDialog::result(QPointer<OverlayDialog> dialog)
{
    // The awaiter lives in the coroutine's frame, which keeps the pointer captured by its
    // connection valid while the coroutine is suspended.
    FinishedAwaiter awaiter{dialog, {}, {}};
    const QVariant value = co_await awaiter;
    co_return value;
}

QCoro::Task<QVariant> OverlayDialog::present(QPointer<OverlayDialog> dialog, QWidget* content)
{
    dialog->setContent(content);
    dialog->open();
    co_return co_await result(dialog);
}

void OverlayDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), _barrier);
}

void OverlayDialog::mousePressEvent(QMouseEvent* event)
{
    // Presses that the content leaves unhandled arrive here too; only the barrier dismisses.
    const bool onContent = _content && _content->geometry().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton && _dismissible && !onContent)
        done();
    // Accepted in every case, so that a press never travels on to the page under the barrier.
    event->accept();
}

void OverlayDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the dialog even when the barrier is not dismissible.
    if (event->key() == Qt::Key_Escape) {
        done();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool OverlayDialog::focusNextPrevChild(bool next)
{
    QWidget* focus = QApplication::focusWidget();
    if (_finished || !isVisible() || !focus || (focus != this && !isAncestorOf(focus)))
        return QWidget::focusNextPrevChild(next);
    QWidget* widget = focus;
    // Walks the window's focus chain past everything outside the dialog. Coming full circle
    // returns true with the focus unmoved, so a dialog with a single control keeps it instead of
    // passing Tab on to the page.
    for (;;) {
        widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
        if (!widget || widget == focus)
            return true;
        if (widget != this && isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy()
            && widget->isVisibleTo(this) && widget->isEnabled()) {
            widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

bool OverlayDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        layoutContent();
    return QWidget::eventFilter(watched, event);
}

} // namespace orvella
