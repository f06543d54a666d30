#pragma once

#include <QString>

class QPixmap;
class QSize;

namespace orvella::auth_resources {

// Asset names of the pictures as the screens refer to them.
inline constexpr char kBusinessImage[] = "assets/images/business_image.png";
inline constexpr char kOnBoard1[] = "assets/tolvane/images/onbord1.png";
inline constexpr char kOnBoard2[] = "assets/tolvane/images/onbord2.png";
inline constexpr char kOnBoard3[] = "assets/tolvane/images/onbord3.png";

// Registers the pictures and icons of the sign-in screens; safe to call many times.
void ensureLoaded();

// The resource that draws an asset ("assets/images/business_image.png" gives
// ":/auth/images/business_image.svg"); empty when the feature carries no such picture.
QString assetPath(const QString& assetName);
// An icon of the sign-in screens by name ("mail" gives ":/auth/icons/mail.svg").
QString iconPath(const QString& name);

} // namespace orvella::auth_resources
