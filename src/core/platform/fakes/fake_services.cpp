/*
 * Builds one fake per platform channel, publishes it in the given registry and keeps a typed
 * pointer to it. All of this happens in the constructor's initialiser list, through one helper
 * that creates, publishes and returns. The concrete pointer types give a test the members the
 * interfaces lack, such as call counters and preset answers.
 */
#include "core/platform/fakes/fake_services.h"

#include "core/platform/channels.h"
#include "core/platform/fakes/fake_app_lifecycle.h"
#include "core/platform/fakes/fake_camera_frames.h"
#include "core/platform/fakes/fake_clock.h"
#include "core/platform/fakes/fake_credential_store.h"
#include "core/platform/fakes/fake_file_opener.h"
#include "core/platform/fakes/fake_file_picker.h"
#include "core/platform/fakes/fake_html_to_pdf.h"
#include "core/platform/fakes/fake_image_picker.h"
#include "core/platform/fakes/fake_package_info.h"
#include "core/platform/fakes/fake_preferences.h"
#include "core/platform/fakes/fake_preferred_languages.h"
#include "core/platform/fakes/fake_print_dialog.h"
#include "core/platform/fakes/fake_reachability.h"
#include "core/platform/fakes/fake_share_service.h"
#include "core/platform/fakes/fake_standard_paths.h"
#include "core/platform/fakes/fake_url_launcher.h"

namespace orvella::fakes {

namespace {
// Returns the concrete type, not the interface. T must be constructible without arguments:
// FakeClock, for instance, then starts at its built-in date.
template <class T>
T* made(ChannelRegistry& registry, const char* channel)
{
    auto* service = new T();
    // The service has no QObject parent; the registry takes over its ownership here.
    registry.publish(QString::fromLatin1(channel), service);
    return service;
}
} // namespace

// Members are initialised, and so published, in the order the header declares them. A new fake
// needs a member there, an entry here and its include above, since made() creates an object and
// needs the complete type.
FakeServices::FakeServices(ChannelRegistry& registry)
    : credentialStore(made<FakeCredentialStore>(registry, channels::credentialStore))
    , preferences(made<FakePreferences>(registry, channels::preferences))
    , reachability(made<FakeReachability>(registry, channels::reachability))
    , appLifecycle(made<FakeAppLifecycle>(registry, channels::appLifecycle))
    , fileOpener(made<FakeFileOpener>(registry, channels::fileOpener))
    , share(made<FakeShareService>(registry, channels::share))
    , urlLauncher(made<FakeUrlLauncher>(registry, channels::urlLauncher))
    , filePicker(made<FakeFilePicker>(registry, channels::filePicker))
    , imagePicker(made<FakeImagePicker>(registry, channels::imagePicker))
    , cameraFrames(made<FakeCameraFrames>(registry, channels::cameraFrames))
    , printDialog(made<FakePrintDialog>(registry, channels::printDialog))
    , htmlToPdf(made<FakeHtmlToPdf>(registry, channels::htmlToPdf))
    , clock(made<FakeClock>(registry, channels::clock))
    , preferredLanguages(made<FakePreferredLanguages>(registry, channels::preferredLanguages))
    , standardPaths(made<FakeStandardPaths>(registry, channels::standardPaths))
    , packageInfo(made<FakePackageInfo>(registry, channels::packageInfo))
{
}

} // namespace orvella::fakes
