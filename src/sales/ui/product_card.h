#pragma once

#include "core/json/json_number.h"
#include "core/widgets/tap_card.h"

#include <QImage>
#include <QString>

#include <optional>

class QLabel;

namespace orvella::sales {

// One product of the sale product picker: a round 50 x 50 picture, the name (two lines at most)
// with its stock label under it (a red badge for an empty stock, a blue one for a combo, grey
// text otherwise), and the price with the currency symbol. A click reports tapped().
//
// Object names: "productCardName", "productCardStock", "productCardPrice".
class ProductCard final : public TapCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductCard)

public:
    ProductCard(const QString& productName, const JsonNumber& price, const QString& stockText,
        const std::optional<QString>& productImage, QWidget* parent = nullptr);
};

} // namespace orvella::sales
