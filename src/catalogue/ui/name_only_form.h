#pragma once

#include "catalogue/ui/name_form_screen.h"
#include "catalogue/ui/named_list.h"
#include "catalogue/ui/screen_support.h"
#include "core/crud/ui/page_write_feedback.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace orvella::catalogue::screens {

// The rights a form page asks before it saves: the right to add (create) or to edit (update),
// and the red snack-bar text when the user lacks it.
struct FormRights {
    QString create;
    QString update;
    QString createRefused;
    QString updateRefused;
};

// The refusal of a form page that edits a record (editing) or adds one: nothing while the user
// holds the right it needs, asked at the moment of the save.
std::function<std::optional<QString>()> refusalFor(
    state::ProviderContainer& container, bool editing, FormRights rights);

// The form page of a name-only record (a category, brand or unit): spec's texts and icon, the
// record's name to start from, the rights above and the save through Repo (an edit of the record,
// or an add without one).
template <typename Repo, typename Record>
QWidget* makeNameOnlyForm(state::ProviderContainer& container, std::optional<Record> record,
    std::optional<QString> Record::*nameField, NameFormSpec spec, FormRights rights, QWidget* parent)
{
    const bool editing = record.has_value();
    spec.initialName = editing ? ((*record).*nameField).value_or(QString()) : QString();
    spec.refusal = refusalFor(container, editing, std::move(rights));
    state::ProviderContainer* c = &container;
    spec.save = [c, record](QWidget* page, QString name, bool) {
        return saveNamed<Repo>(
            c, crud::PageWriteFeedback::make(page, overlayOf(*c)), record, std::move(name));
    };
    return new NameFormScreen(std::move(spec), parent);
}

} // namespace orvella::catalogue::screens
