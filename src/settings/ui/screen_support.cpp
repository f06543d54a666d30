/*
 * Small helpers the settings screens share for reaching the session, reporting writes, scrolling
 * and delayed starts. Those that take an AppContext accept one with parts left out: a missing
 * container gives a null session or a feedback without overlay, and a missing frame scheduler runs
 * the task directly.
 */
#include "settings/ui/screen_support.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/frame_scheduler.h"
#include "core/runtime/app_context.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"

#include <QScrollArea>

namespace orvella::settings {

ClientSession* clientSession(AppContext& context)
{
    return context.container ? context.container->read(crud::clientSessionProvider).state() : nullptr;
}

std::shared_ptr<crud::WriteFeedback> writeFeedback(QWidget* page, AppContext& context)
{
    return crud::PageWriteFeedback::make(
        page, context.container ? crud::loadingOverlay(*context.container) : nullptr);
}

void endBusy(ui::LoadingOverlay* overlay)
{
    // A notice is told from the busy indicator by isBusy() alone.
    if (overlay && overlay->isBusy())
        overlay->dismiss();
}

QScrollArea* pageScroll(const QString& objectName, QWidget* parent)
{
    auto* scroll = ui::scrollArea(parent, objectName);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // The viewport paints its own background, so clearing the scroll area's is not enough.
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

void setPageContent(QScrollArea* scroll, QWidget* content)
{
    scroll->setWidget(content);
    // setWidget() turns the fill on.
    content->setAutoFillBackground(false);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void afterFirstFrame(AppContext& context, const QObject* page, std::function<void()> task)
{
    // Without a scheduler the task runs before this call returns, so a constructor should call it
    // last.
    if (context.frames)
        context.frames->addPostFrameCallback(page, std::move(task));
    else
        task();
}

} // namespace orvella::settings
