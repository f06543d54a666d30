#pragma once

#include <memory>

class QWidget;

namespace orvella {
struct AppContext;
class ClientSession;
namespace crud {
class WriteFeedback;
}
namespace ui {
class LoadingOverlay;
}
} // namespace orvella

namespace orvella::settings {

// The signed-in session the repositories send with (null before one is set).
ClientSession* clientSession(AppContext& context);
// The feedback of a write started from page: the loading overlay and page's snack bars.
std::shared_ptr<crud::WriteFeedback> writeFeedback(QWidget* page, AppContext& context);
// Ends the busy indicator the screen showed, but never a notice a repository put in its place.
void endBusy(ui::LoadingOverlay* overlay);

} // namespace orvella::settings
