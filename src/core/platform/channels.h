/*
 * Keeps the channel names in one place for the code that includes it; as inline constexpr arrays
 * they are one object each across the program, however many sources include them.
 */
#pragma once

// Channel names under which the host publishes the native services.
namespace orvella::channels {
// The text is what publisher and user of a channel must agree on, so a changed value has to change
// on both sides. As arrays they carry their length: "orvella.clock" has 13 characters and takes 14
// with its final zero.
inline constexpr char credentialStore[] = "orvella.credential_store";
inline constexpr char preferences[] = "orvella.preferences";
inline constexpr char reachability[] = "orvella.reachability";
inline constexpr char appLifecycle[] = "orvella.app_lifecycle";
inline constexpr char fileOpener[] = "orvella.file_opener";
inline constexpr char share[] = "orvella.share";
inline constexpr char urlLauncher[] = "orvella.url_launcher";
inline constexpr char filePicker[] = "orvella.file_picker";
inline constexpr char imagePicker[] = "orvella.image_picker";
inline constexpr char cameraFrames[] = "orvella.camera_frames";
inline constexpr char printDialog[] = "orvella.print_dialog";
inline constexpr char htmlToPdf[] = "orvella.html_to_pdf";
inline constexpr char clock[] = "orvella.clock";
inline constexpr char preferredLanguages[] = "orvella.preferred_languages";
inline constexpr char standardPaths[] = "orvella.standard_paths";
inline constexpr char packageInfo[] = "orvella.package_info";
inline constexpr char bluetoothLe[] = "orvella.bluetooth_le";
} // namespace orvella::channels
