/*
 * Makes a two-item status combo whose shown texts change with the language while the item data
 * stays fixed, so that statusValue can compare it in any language.
 */
#include "catalogue/ui/widgets/status_combo.h"

#include "core/l10n/follow_language.h"

#include <QComboBox>

namespace orvella::catalogue {

QComboBox* makeStatusCombo(QWidget* parent)
{
    const S s;
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("formStatusCombo"));
    combo->addItem(s.active(), QStringLiteral("Active"));
    combo->addItem(s.inactive(), QStringLiteral("Inactive"));
    combo->setMinimumHeight(40);
    l10n::followLanguage(combo, [combo] {
        const S m;
        combo->setPlaceholderText(m.selectOne());
        // Items are addressed by position, so 0 and 1 must match the order of the addItem calls
        // above.
        combo->setItemText(0, m.active());
        combo->setItemText(1, m.inactive());
    });
    return combo;
}

QString statusValue(const QComboBox* combo)
{
    // With nothing chosen the data is an invalid QVariant, which reads as an empty string and
    // gives "0".
    return combo->currentData().toString() == QLatin1String("Active") ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace orvella::catalogue
