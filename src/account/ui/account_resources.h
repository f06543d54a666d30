#pragma once

#include <QString>

namespace orvella::account_resources {

// Registers the account screens' icons; safe to call many times.
void ensureLoaded();
// An icon of the account screens by name ("person" gives ":/account/icons/person.svg").
QString iconPath(const QString& name);

} // namespace orvella::account_resources
