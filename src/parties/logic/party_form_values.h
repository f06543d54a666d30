#pragma once

#include "core/json/json_number.h"
#include "core/records/party.h"
#include "parties/logic/country.h"
#include "parties/logic/customer.h"

#include <QString>

#include <optional>

// The party form's values as plain data: what editing starts from, the checks run on save,
// and the record a save sends. The form widgets only hold and show these.
namespace orvella::parties {

// One address section: the texts as typed and the chosen country.
struct AddressInput
{
    QString street;
    QString city;
    QString state;
    QString zipCode;
    std::optional<Country> country;
};

struct PartyFormValues
{
    QString name;
    QString phone;
    QString email;
    QString address;
    QString openingBalance;
    QString creditLimit;
    QString type = QString::fromLatin1("Retailer");
    QString balanceType = QString::fromLatin1("due");
    AddressInput billing;
    AddressInput shipping;
    // A picture picked in this form.
    std::optional<QString> image;
};

// What editing a party starts from: its texts (empty when absent), the two amounts in their
// plain form ("0" when absent), its balance type (else "due") and type as stored (else
// "Retailer"), the address texts, and each section's country: the first of countries whose
// name or code equals the stored country ignoring case (none when nothing matches).
PartyFormValues formValuesOf(const Party& party, const QList<Country>& countries);

// An amount field as a number: an integer text gives an integer, another number a real
// ("12.50" gives 12.5); empty text, or text that is not a finite number, gives 0.
JsonNumber amountFromText(const QString& text);

// The digits of a text (digits of other scripts become 0-9), everything else dropped.
QString digitsOf(const QString& text);
// A phone field's text as it may stand: its digits only, at most the first 10 of them.
inline constexpr int kPhoneLength = 10;
QString phoneDigits(const QString& text);

// The checks run when a save is asked for.
enum class PhoneCheck { Ok, Blank, WrongLength };
PhoneCheck checkPhone(const QString& text);
bool isBlankName(const QString& text);
inline constexpr char kPhoneLengthMessage[] = "Please enter a valid 10-digit mobile number";

// The record a save sends: name, phone, e-mail and address trimmed; the type and balance type
// as chosen; the amounts read as numbers; the address texts as typed; each country's name or
// empty. id: the edited party's id text, empty when adding.
Customer buildCustomer(const PartyFormValues& values, const QString& id);

} // namespace orvella::parties
