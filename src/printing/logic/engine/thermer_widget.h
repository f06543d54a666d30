#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace orvella::printing {

// How a row distributes the width its children leave (member order is part of the contract).
enum class ThermerMainAxisAlignment { start, center, end, spaceBetween, spaceAround, spaceEvenly };
// Rows always carry center (children centred vertically), columns start (at the start edge).
enum class ThermerCrossAxisAlignment { start, center };
// Where a ThermerAlign places its child; start and end follow the text direction.
enum class ThermerAlignment { start, center, end };

// "ThermerMainAxisAlignment.spaceBetween" and the like.
QString toString(ThermerMainAxisAlignment value);
QString toString(ThermerCrossAxisAlignment value);
QString toString(ThermerAlignment value);

// The base of the nine receipt elements: ThermerText, ThermerTable, ThermerSizedBox,
// ThermerRow, ThermerImage, ThermerExpanded, ThermerDivider, ThermerColumn and ThermerAlign.
// Elements are immutable records built for one receipt; measuring lives in LayoutUtils and
// drawing in ThermerPainter, which reject any other class.
class ThermerWidget
{
public:
    virtual ~ThermerWidget() = default;
    ThermerWidget(const ThermerWidget&) = delete;
    ThermerWidget& operator=(const ThermerWidget&) = delete;

    // The class name, as the painter's refusal of an unknown element names it.
    virtual QString typeName() const = 0;

protected:
    ThermerWidget() = default;
};

using ThermerWidgetPtr = std::shared_ptr<const ThermerWidget>;
using ThermerWidgetList = QList<ThermerWidgetPtr>;

} // namespace orvella::printing
