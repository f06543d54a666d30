/*
 * Holds the invoice printing options between reading a business record and sending it back. load()
 * copies the record into the texts and the switch list, and splits size and language into a value
 * to show, a value as stored and a choice made since. The setters change that state, and update()
 * turns it into a ProfileUpdate, preferring a choice over the stored value. load() has to run
 * first, with the same record that update() gets later, because update() takes just the id and
 * category from its argument.
 */
#include "settings/logic/printing_settings_form.h"

#include "core/crud/request_body.h"
#include "core/session/business_information_model.h"

namespace orvella::settings {

namespace {

// An absent key gives false, so load() may dereference the optional once this has returned true.
bool isKey(const QList<QPair<QString, QString>>& choices, const std::optional<QString>& key)
{
    if (!key)
        return false;
    for (const auto& choice : choices) {
        if (choice.first == *key)
            return true;
    }
    return false;
}

// Absent, 0 and 2 count as off; 1 and 1.0 both count as on, because the comparison is made on the
// double.
bool isOne(const std::optional<JsonNumber>& value)
{
    return value && value->toDouble() == 1.0;
}

bool isOne(const std::optional<qint64>& value)
{
    return value && *value == 1;
}

// There is no default branch, so a compiler that warns about unhandled enumerators can point out a
// new Field missing here. FieldCount is a bound and not a field, hence nullopt.
std::optional<QString> textOf(const BusinessInfoData& record, PrintingSettingsForm::Field field)
{
    switch (field) {
    case PrintingSettingsForm::CompanyName:
        return record.companyName;
    case PrintingSettingsForm::Phone:
        return record.phoneNumber;
    case PrintingSettingsForm::Email:
        return record.email;
    case PrintingSettingsForm::Address:
        return record.address;
    case PrintingSettingsForm::VatTitle:
        return record.vatName;
    case PrintingSettingsForm::VatNumber:
        return record.vatNo;
    case PrintingSettingsForm::NoteLabel:
        return record.noteLabel;
    case PrintingSettingsForm::Note:
        return record.note;
    case PrintingSettingsForm::WarrantyVoidLabel:
        return record.warrantyVoidLabel;
    case PrintingSettingsForm::WarrantyVoid:
        return record.warrantyVoid;
    case PrintingSettingsForm::PostSaleMessage:
        return record.gratitudeMessage;
    case PrintingSettingsForm::FieldCount:
        break;
    }
    return std::nullopt;
}

} // namespace

// The list is built once and handed out by reference. load() checks the stored size against it, so
// an entry added here also becomes a size the form can show.
const QList<QPair<QString, QString>>& PrintingSettingsForm::invoiceSizes()
{
    static const QList<QPair<QString, QString>> sizes {
        { QString::fromLatin1(kPaper80), QStringLiteral("3 inch 80mm") },
        { QString::fromLatin1(kPaper58), QStringLiteral("2 inch 58mm") },
    };
    return sizes;
}

const QList<QPair<QString, QString>>& PrintingSettingsForm::invoiceLanguages()
{
    static const QList<QPair<QString, QString>> languages {
        { QString::fromLatin1(kLanguageEnglish), QStringLiteral("English") },
        { QString::fromLatin1(kLanguageAll), QStringLiteral("All Language") },
    };
    return languages;
}

QString PrintingSettingsForm::switchOf(Field field)
{
    switch (field) {
    case CompanyName:
        return QStringLiteral("show_company_name");
    case Phone:
        return QStringLiteral("show_phone_number");
    case Email:
        return QStringLiteral("show_email");
    case Address:
        return QStringLiteral("show_address");
    case VatTitle:
    case VatNumber:
        return QStringLiteral("show_vat");
    case NoteLabel:
    case Note:
        return QStringLiteral("show_note");
    case WarrantyVoidLabel:
    case WarrantyVoid:
        return QStringLiteral("show_warranty");
    case PostSaleMessage:
        return QStringLiteral("show_gratitude_msg");
    case FieldCount:
        break;
    }
    return {};
}

PrintingSettingsForm::PrintingSettingsForm()
    : m_shownSize(QString::fromLatin1(kPaper58))
    , m_shownLanguage(QString::fromLatin1(kLanguageEnglish))
{
    // The order of the keys here is the order in which update() sends the switches.
    for (const QString& key : invoiceVisibilityKeys())
        m_visibility.append({ key, true });
}

void PrintingSettingsForm::load(const BusinessInfoData& record)
{
    // An absent text is written as empty, so nothing from an earlier load remains in the field.
    for (int field = 0; field < FieldCount; ++field)
        m_texts[field] = textOf(record, Field(field)).value_or(QString());
    // Without meta these five switches are not touched: on in a fresh form, otherwise as an
    // earlier load() or setShown() left them.
    if (record.meta) {
        const BusinessMeta& meta = *record.meta;
        setShown(QStringLiteral("show_company_name"), isOne(meta.showCompanyName));
        setShown(QStringLiteral("show_phone_number"), isOne(meta.showPhoneNumber));
        setShown(QStringLiteral("show_address"), isOne(meta.showAddress));
        setShown(QStringLiteral("show_email"), isOne(meta.showEmail));
        setShown(QStringLiteral("show_vat"), isOne(meta.showVat));
    }
    setShown(QStringLiteral("show_note"), isOne(record.showNote));
    setShown(QStringLiteral("show_gratitude_msg"), isOne(record.showGratitudeMsg));
    setShown(QStringLiteral("show_invoice_scanner_logo"), isOne(record.showInvoiceScannerLogo));
    setShown(QStringLiteral("show_a4_invoice_logo"), isOne(record.showA4InvoiceLogo));
    setShown(QStringLiteral("show_thermal_invoice_logo"), isOne(record.showThermalInvoiceLogo));
    setShown(QStringLiteral("show_warranty"), isOne(record.showWarranty));

    // The record's own values are kept even when they are no dropdown key. A stored size of "7" is
    // shown as kPaper58, yet update() sends "7" back unless sizeChanged() ran in between.
    m_storedSize = record.invoiceSize;
    m_storedLanguage = record.invoiceLanguage;
    m_shownSize
        = isKey(invoiceSizes(), record.invoiceSize) ? *record.invoiceSize : QString::fromLatin1(kPaper58);
    m_shownLanguage = isKey(invoiceLanguages(), record.invoiceLanguage)
        ? *record.invoiceLanguage
        : QString::fromLatin1(kLanguageEnglish);
    // A choice belongs to the record it was made on; if it were kept, it would override the size
    // or language just loaded.
    m_chosenSize.reset();
    m_chosenLanguage.reset();
}

bool PrintingSettingsForm::isShown(const QString& switchKey) const
{
    for (const auto& [key, shown] : m_visibility) {
        if (key == switchKey)
            return shown;
    }
    return false;
}

// Rewrites the first match. An unknown key is appended, and from then on goes out with update()
// too.
void PrintingSettingsForm::setShown(const QString& switchKey, bool shown)
{
    for (auto& entry : m_visibility) {
        if (entry.first == switchKey) {
            entry.second = shown;
            return;
        }
    }
    m_visibility.append({ switchKey, shown });
}

// The key is taken as given, without a check against invoiceSizes().
void PrintingSettingsForm::sizeChanged(const QString& key)
{
    m_shownSize = key;
    m_chosenSize = key;
}

void PrintingSettingsForm::chooseLanguage(const QString& key)
{
    m_shownLanguage = key;
    m_chosenLanguage = key;
}

ProfileUpdate PrintingSettingsForm::update(const BusinessInfoData& record,
    const std::optional<QString>& a4Logo, const std::optional<QString>& thermalLogo) const
{
    auto trimmed = [this](Field field) { return m_texts[field].trimmed(); };
    ProfileUpdate update;
    update.id = crud::pathIdText(record.id);
    update.address = trimmed(Address);
    if (record.category && record.category->id)
        update.businessCategoryId = crud::pathIdText(record.category->id);
    update.companyName = trimmed(CompanyName);
    update.phoneNumber = trimmed(Phone);
    update.vatNo = trimmed(VatNumber);
    update.vatName = trimmed(VatTitle);
    update.email = trimmed(Email);
    update.invoiceNoteLevel = trimmed(NoteLabel);
    update.invoiceNote = trimmed(Note);
    update.warrantyLabelVoid = trimmed(WarrantyVoidLabel);
    update.warrantyVoid = trimmed(WarrantyVoid);
    update.gratitudeMessage = trimmed(PostSaleMessage);
    // If there is neither a choice nor a stored value, the field stays without a value.
    update.invoiceSize = m_chosenSize ? m_chosenSize : m_storedSize;
    update.invoiceLanguage = m_chosenLanguage ? m_chosenLanguage : m_storedLanguage;
    QList<QPair<QString, int>> meta;
    // Unchanged switches are sent as well, as 1 or 0, which is the form isOne() reads back in
    // load().
    for (const auto& [key, shown] : m_visibility)
        meta.append({ key, shown ? 1 : 0 });
    update.invoiceVisibilityMeta = meta;
    update.a4InvoiceLogo = a4Logo;
    update.thermalInvoiceLogo = thermalLogo;
    return update;
}

} // namespace orvella::settings
