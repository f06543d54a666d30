// The unit list and form pages.
#include "catalogue/logic/catalogue_filters.h"
#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/units_repo.h"
#include "catalogue/ui/catalogue_screens.h"
#include "catalogue/ui/name_form_screen.h"
#include "catalogue/ui/name_only_form.h"
#include "catalogue/ui/named_list.h"

namespace orvella::catalogue {

// The repo type and the pointer to the name member go to nameOnlyKind; this function adds the
// texts, permission keys and filter. Unlike the shelf list, it passes manageMode on unchanged.
QWidget* makeUnitListScreen(state::ProviderContainer& container, bool manageMode, QWidget* parent)
{
    const S s;
    auto kind = screens::nameOnlyKind<UnitsRepo>(unitsProvider, &Unit::unitName);
    kind.options.texts = screens::listTexts(&S::units);
    kind.options.icon = QStringLiteral("⚖");
    kind.noMatchPrefix = QStringLiteral("No units match ");
    kind.noneText = QStringLiteral("No units added yet");
    kind.deleteWord = QStringLiteral("unit");
    kind.readKey = QStringLiteral("units.read");
    kind.deniedText = s.permissionDenied();
    kind.deleteKey = QStringLiteral("units.delete");
    kind.deleteRefusal = QStringLiteral("You do not have permission to delete units.");
    kind.filter = filters::units;
    // An empty record opens the form for a new unit, a filled one opens it for editing.
    kind.form = [](state::ProviderContainer& c, std::optional<Unit> record) {
        return makeUnitFormScreen(c, std::move(record));
    };
    return screens::makeNamedList(container, manageMode, kind, parent);
}

// The spec gets only an icon and texts here. Saving is left to makeNameOnlyForm, which receives
// the repo type, the record and the name member.
QWidget* makeUnitFormScreen(state::ProviderContainer& container, std::optional<Unit> record, QWidget* parent)
{
    // Taken before the record is moved away below. The texts lambda keeps this bool instead of the
    // record.
    const bool editing = record.has_value();
    NameFormSpec spec;
    spec.icon = QStringLiteral("⚖");
    // The texts, now and again in a new language.
    spec.texts = [editing](NameFormSpec& t) {
        const S m;
        t.title = editing ? m.edit() : m.addUnit();
        t.subtitle = editing ? QStringLiteral("Update unit of measurement across products")
                                : QStringLiteral("Add a new measurement unit (e.g. Kg, Pcs, Box)");
        t.label = m.unitName();
        t.hint = m.pleaseEnterUnitName();
        t.emptyMessage = m.pleaseEnterAValidUnitName();
        t.saveText = editing ? m.update() : m.save();
        t.cancelText = m.cancel();
    };
    // The four strings in braces are matched by position: create key, update key, create refusal,
    // update refusal. As they share one type, a swapped pair would still compile and show the
    // wrong refusal.
    return screens::makeNameOnlyForm<UnitsRepo>(container, std::move(record), &Unit::unitName,
        std::move(spec),
        { QStringLiteral("units.create"), QStringLiteral("units.update"),
            QStringLiteral("You do not have permission to create unit"),
            QStringLiteral("You do not have permission to update unit") },
        parent);
}

} // namespace orvella::catalogue
