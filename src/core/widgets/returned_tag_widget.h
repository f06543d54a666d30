#pragma once

#include "core/widgets/widget_texts.h"

#include <QLabel>

namespace orvella {

// The small orange "Returned" tag of sale cards; with the flag clear it is hidden and takes
// no space in its layout.
class ReturnedTagWidget final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReturnedTagWidget)
public:
    // `text`: the message class's returned by default.
    explicit ReturnedTagWidget(bool visible, const QString& text = widget_texts::message(&S::returned, "Returned"),
                               QWidget* parent = nullptr);
};

} // namespace orvella
