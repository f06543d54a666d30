#pragma once

#include <QHBoxLayout>
#include <QPushButton>

namespace orvella::picker_buttons {

// The Cancel / OK row of the pickers, right-aligned; `prefix` names them
// (prefix + "Cancel", prefix + "Ok").
QHBoxLayout* create(QWidget* parent, const QString& prefix, QPushButton** cancel, QPushButton** ok);

} // namespace orvella::picker_buttons
