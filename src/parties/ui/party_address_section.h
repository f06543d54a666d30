#pragma once

#include "core/runtime/core_fwd.h"
#include "parties/logic/country.h"
#include "parties/logic/party_form_values.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

namespace orvella::parties {

// One address section of the full form ("Billing Address" or "Shipping Address"): a framed box
// whose header row (an add-circle icon, a remove-circle one while open, the title and an
// arrow) opens and closes it; it starts closed. Open, it shows the street, city beside state,
// and zip code beside the country drop-down, whose entries show each country's flag and name.
// Object names start with prefix: "<prefix>Header", "<prefix>Street", "<prefix>City",
// "<prefix>State", "<prefix>Zip", "<prefix>Country".
class PartyComboBox;

class PartyAddressSection final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyAddressSection)
public:
    PartyAddressSection(const QString& prefix, const QString& title, const QList<Country>& countries,
                        const AddressInput& initial, QWidget* parent = nullptr);

    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    // The texts as typed and the chosen country.
    AddressInput value() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showOpenState();

    QString m_prefix;
    QWidget* m_header = nullptr;
    QLabel* m_stateIcon = nullptr;
    QLabel* m_arrow = nullptr;
    QWidget* m_body = nullptr;
    PosModernTextField* m_street = nullptr;
    PosModernTextField* m_city = nullptr;
    PosModernTextField* m_state = nullptr;
    PosModernTextField* m_zip = nullptr;
    PartyComboBox* m_country = nullptr;
    QList<Country> m_countries;
    bool m_open = false;
};

} // namespace orvella::parties
