/*
 * Gives each notification an empty default body, so an observer overrides just the events it needs
 * and the others do nothing.
 */
#include "core/navigation/navigator_observer.h"

namespace orvella::navigation {

NavigatorObserver::~NavigatorObserver() = default;

void NavigatorObserver::didPush(const Route&, const Route*) {}
void NavigatorObserver::didPop(const Route&, const Route*) {}
void NavigatorObserver::didRemove(const Route&, const Route*) {}
void NavigatorObserver::didReplace(const Route*, const Route*) {}

} // namespace orvella::navigation
