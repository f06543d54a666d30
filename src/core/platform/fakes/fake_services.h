#pragma once

#include "core/platform/plugin_registry.h"

namespace orvella::fakes {

class FakeAppLifecycle;
class FakeCameraFrames;
class FakeClock;
class FakeCredentialStore;
class FakeFileOpener;
class FakeFilePicker;
class FakeHtmlToPdf;
class FakeImagePicker;
class FakePackageInfo;
class FakePreferences;
class FakePreferredLanguages;
class FakePrintDialog;
class FakeReachability;
class FakeShareService;
class FakeStandardPaths;
class FakeUrlLauncher;

// Every fake service, made and published into the registry in one go. The registry owns them;
// the pointers stay valid as long as it lives.
class FakeServices final
{
public:
    explicit FakeServices(ChannelRegistry& registry);
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    FakeCredentialStore* credentialStore;
    FakePreferences* preferences;
    FakeReachability* reachability;
    FakeAppLifecycle* appLifecycle;
    FakeFileOpener* fileOpener;
    FakeShareService* share;
    FakeUrlLauncher* urlLauncher;
    FakeFilePicker* filePicker;
    FakeImagePicker* imagePicker;
    FakeCameraFrames* cameraFrames;
    FakePrintDialog* printDialog;
    FakeHtmlToPdf* htmlToPdf;
    FakeClock* clock;
    FakePreferredLanguages* preferredLanguages;
    FakeStandardPaths* standardPaths;
    FakePackageInfo* packageInfo;
};

} // namespace orvella::fakes
