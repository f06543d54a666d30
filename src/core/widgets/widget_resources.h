#pragma once

#include <QString>

namespace orvella::widget_resources {

// Registers the pictures of the shared widgets (":/widgets/..."); safe to call many times.
void ensureLoaded();

// The resource path of one of the widgets' pictures, e.g. path("empty_image.svg").
QString path(const QString& name);

} // namespace orvella::widget_resources
