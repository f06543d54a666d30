#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace orvella {

class PosModernTextField;

// A shared text field named name, with its label above and its hint inside, holding text;
// validator (when given) answers the message shown for a text that is not fine.
PosModernTextField* labelledTextField(const QString& name, const QString& label, const QString& hint,
    const QString& text, QWidget* parent, std::function<QString(const QString&)> validator = {});

} // namespace orvella
