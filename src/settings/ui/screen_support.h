#pragma once

#include "core/runtime/core_fwd.h"

#include <QLabel>
#include <QStackedWidget>

#include <functional>
#include <memory>

class QScrollArea;

namespace orvella::settings {

// The signed-in session the repositories send with (null before one is set).
ClientSession* clientSession(AppContext& context);
// The feedback of a write started from page: the loading overlay and page's snack bars.
std::shared_ptr<crud::WriteFeedback> writeFeedback(QWidget* page, AppContext& context);
// Ends the busy indicator the screen showed, but never a notice a repository put in its place.
void endBusy(ui::LoadingOverlay* overlay);

// Runs task for page once its first frame is out, or at once where the context has no frame
// scheduler (a test).
void afterFirstFrame(AppContext& context, const QObject* page, std::function<void()> task);

// While value (a provider's AsyncValue) holds no data: the failure page (1) with its message
// in error, or the loading page (0). True once it holds data.
template <typename Value> bool showsData(const Value& value, QStackedWidget* pages, QLabel* error)
{
    if (value.hasError()) {
        error->setText(value.errorMessage());
        pages->setCurrentIndex(1);
        return false;
    }
    if (!value.hasData()) {
        pages->setCurrentIndex(0);
        return false;
    }
    return true;
}

// A page's scrolling body named objectName: no frame, its content resized to it, the page
// showing through.
QScrollArea* pageScroll(const QString& objectName, QWidget* parent = nullptr);
// Puts content in scroll, the page still showing through, with no horizontal scroll bar.
void setPageContent(QScrollArea* scroll, QWidget* content);

} // namespace orvella::settings
