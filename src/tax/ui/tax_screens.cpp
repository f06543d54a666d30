/*
 * Builds the three tax pages and returns each as a plain QWidget, so a caller needs neither the
 * page classes nor their headers; a form's optional record is moved into the page.
 */
#include "tax/ui/tax_screens.h"

#include "tax/ui/add_group_tax.h"
#include "tax/ui/create_single_tax.h"
#include "tax/ui/tax_report.h"

namespace orvella::tax {

QWidget* makeTaxReport(AppContext& context, QWidget* parent)
{
    return new TaxReport(context, parent);
}

QWidget* makeCreateSingleTax(AppContext& context, std::optional<VatModel> taxModel, QWidget* parent)
{
    return new CreateSingleTax(context, std::move(taxModel), parent);
}

QWidget* makeAddGroupTax(AppContext& context, std::optional<VatModel> taxModel, QWidget* parent)
{
    return new AddGroupTax(context, std::move(taxModel), parent);
}

} // namespace orvella::tax
