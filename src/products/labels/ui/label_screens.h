#pragma once

#include "core/runtime/core_fwd.h"
#include "products/labels/ui/label_screen_hooks.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace orvella::products::labels {

// The barcode label screens, for the product list's menu, the settings hub and the route table:
// the generator (no arguments of its own) and the preview of a label PDF the generator made.
QWidget* makeBarcodeGenerator(AppContext& context, LabelScreenHooks hooks = {}, QWidget* parent = nullptr);
QWidget* makeLabelPreview(AppContext& context, QByteArray pdf, QString labelSize, LabelScreenHooks hooks = {},
                          QWidget* parent = nullptr);

} // namespace orvella::products::labels
