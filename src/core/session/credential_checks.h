#pragma once

#include <QString>

// The checks of the e-mail and password a user signs in or signs up with. Each gives the
// message to show under the field, or an empty text when the entry is fine.
namespace orvella::credential_checks {

// Not empty, and with an "@".
QString email(const QString& text);
// Not empty, and at least six characters (UTF-16 code units).
QString password(const QString& text);

} // namespace orvella::credential_checks
