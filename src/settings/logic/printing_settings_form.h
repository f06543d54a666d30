#pragma once

#include "core/runtime/core_fwd.h"
#include "settings/logic/business_update_repository.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace orvella::settings {

// The values of the invoice printing settings while the screen is open: the eleven document
// switches, the eleven texts, the paper size and document language shown, and what this visit
// changed. Loaded from the business record; turned into the record's update on Continue.
class PrintingSettingsForm final {
public:
    // The text fields, in the order of the form.
    enum Field {
        CompanyName,
        Phone,
        Email,
        Address,
        VatTitle,
        VatNumber,
        NoteLabel,
        Note,
        WarrantyVoidLabel,
        WarrantyVoid,
        PostSaleMessage,
        FieldCount
    };

    // Paper sizes and document languages as the dropdowns list them: key, label.
    static const QList<QPair<QString, QString>>& invoiceSizes();
    static const QList<QPair<QString, QString>>& invoiceLanguages();
    // The switch beside a text field (two fields share "show_vat", "show_note", "show_warranty").
    static QString switchOf(Field field);

    PrintingSettingsForm();

    // Fills the form from the record: its texts (absent: empty); the five header switches from
    // "meta" (each on exactly when it is 1; without "meta" they stay on); the other six on
    // exactly when the record's value is 1; the size and language shown are the record's when
    // they are one of the keys, else "2_inch_58mm" and "english".
    void load(const BusinessInfoData& record);

    bool isShown(const QString& switchKey) const;
    void setShown(const QString& switchKey, bool shown);
    const QList<QPair<QString, bool>>& visibility() const { return m_visibility; }

    QString text(Field field) const { return m_texts[field]; }
    void setText(Field field, const QString& text) { m_texts[field] = text; }

    // The company name check, on the trimmed text: blanks alone are no name.
    static bool isValidCompanyName(const QString& text) { return !text.trimmed().isEmpty(); }

    QString shownInvoiceSize() const { return m_shownSize; }
    QString shownInvoiceLanguage() const { return m_shownLanguage; }
    // The size the server took this visit (sent at once, then kept for the save).
    void sizeChanged(const QString& key);
    // The language chosen this visit (sent with the save).
    void chooseLanguage(const QString& key);

    // The update of the record: the trimmed texts, the switches, the record's category (left
    // out when it has none), and the size and language the record holds unless this visit
    // chose others (a layout id stored by the invoice formats stays as it is). Logos: the picks
    // of this visit.
    ProfileUpdate update(const BusinessInfoData& record, const std::optional<QString>& a4Logo,
        const std::optional<QString>& thermalLogo) const;

private:
    QList<QPair<QString, bool>> m_visibility;
    QString m_texts[FieldCount];
    QString m_shownSize;
    QString m_shownLanguage;
    std::optional<QString> m_storedSize;
    std::optional<QString> m_storedLanguage;
    std::optional<QString> m_chosenSize;
    std::optional<QString> m_chosenLanguage;
};

} // namespace orvella::settings
