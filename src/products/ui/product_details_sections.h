#pragma once

#include "core/runtime/core_fwd.h"
#include "products/logic/product.h"

#include <QString>

#include <functional>

class QWidget;

// The parts of the product details screen, built from the loaded product.
namespace orvella::products::details_sections {

// The hero card: picture (or the placeholder), name, category, brand and unit badges, the stock
// with its status and the sale price banner.
QWidget* heroCard(const Product& product, const QString& currency, PictureCache* pictures);

// "Product Information", "Pricing, Stock & Tax" and "Dates & Warranty Info".
QWidget* generalInfoSection(const Product& product);
QWidget* pricingAndTaxSection(const Product& product, const QString& currency);
QWidget* datesAndWarrantySection(const Product& product);

// The variant batches, each row with a menu button; menu(position, button) opens its menu.
QWidget* variantsSection(const Product& product, const QString& currency,
    const std::function<void(int position, QWidget* button)>& menu);
// The combo components.
QWidget* comboSection(const Product& product, const QString& currency);

} // namespace orvella::products::details_sections
