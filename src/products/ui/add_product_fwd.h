#pragma once

// The parts of the product page that its headers name only by pointer or reference (the kind
// forms, the fields and sections, the picture), declared once so that a header needs neither
// their definitions nor a list of its own.
namespace orvella::products {
class AddProductDateField;
class AddProductPicture;
class BrindelMultiSelectDropdown;
class ComboProductForm;
class SingleProductForm;
class VariantProductForm;
} // namespace orvella::products

namespace orvella::products::add_product_ui {
class AddProductComboBox;
class AddProductField;
class AddProductFieldRow;
class AddProductSection;
class ListSlot;
} // namespace orvella::products::add_product_ui
