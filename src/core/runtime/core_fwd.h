#pragma once

// The core types that headers name only by pointer or reference (the app context, the provider
// container, the session, the shared widgets and services), declared once so that a header
// needs neither their definitions nor a list of its own.
namespace orvella {
struct AppContext;
class AppLifecycle;
class AppSessionHost;
struct BusinessInfoData;
struct BusinessInformationModel;
class CameraFrames;
class ClientSession;
class Clock;
class ClockTimer;
class DateSelector;
struct DocumentServices;
class ElidedLabel;
class FileOpener;
class FilterDropdownButton;
class GlobalPopup;
class GlobalSearchAppBar;
class ImageFetcher;
class InputDecorator;
class LanguageChangeProvider;
class ListPageFrame;
class OverlayDialog;
class PictureCache;
class PluginRegistrar;
class PluginRegistry;
class PosModernTextField;
class Preferences;
class PrintDialog;
class RefreshGuard;
class RepeatingTimer;
class ReportCardGrid;
class ReportSummaryCards;
class ReportTable;
class RetryPanel;
class S;
class Session;
class SessionContext;
class StandardPaths;
class TileGrid;
class UiLocaleController;
namespace crud {
class LoadingOverlayPort;
class WriteFeedback;
} // namespace crud
namespace navigation {
class FrameScheduler;
class Navigator;
} // namespace navigation
namespace sales {
class MultiPaymentWidget;
struct PaymentsTransaction;
} // namespace sales
namespace state {
class ProviderContainer;
} // namespace state
namespace ui {
class LoadingOverlay;
class LoadingOverlayHost;
class ScreenScale;
class ScreenScaleFollower;
class SnackBarHost;
class ToggleSwitch;
} // namespace ui
} // namespace orvella
