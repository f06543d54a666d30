/*
 * Builds a collapsible card of address fields and reads them back as one AddressInput. Clicks and
 * keys on the header reach the section through an event filter, which flips the open flag;
 * showOpenState then brings the body and both icons in line with it. Closing only hides the
 * fields, so value() returns their contents whether the section is open or not. The country
 * drop-down and the kept country list share one order, and an index into one is used for the
 * other.
 */
#include "parties/ui/party_address_section.h"

#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/labelled_text_field.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/l10n/s.h"
#include "parties/ui/party_combo_box.h"
#include "parties/ui/party_style.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace orvella::parties {

namespace ps = party_style;

PartyAddressSection::PartyAddressSection(const QString& prefix, const QString& title,
                                         const QList<Country>& countries, const AddressInput& initial,
                                         QWidget* parent)
    : QWidget(parent)
    , m_prefix(prefix)
    , m_countries(countries)
{
    const S& s = S::of(this);
    ui::styleAsCard(this, prefix + QStringLiteral("Section"), Qt::white, 12);
    auto* column = ui::column(this, {14, 10, 14, 10}, 6);

    m_header = new QWidget(this);
    m_header->setObjectName(prefix + QStringLiteral("Header"));
    m_header->setCursor(Qt::PointingHandCursor);
    // The header is a plain widget, which takes no keyboard focus by default; without this policy
    // the key presses handled in eventFilter would not reach it by Tab.
    m_header->setFocusPolicy(Qt::StrongFocus);
    // The filter also sees clicks on the icon, title and arrow, since a plain label leaves mouse
    // events to its parent.
    m_header->installEventFilter(this);
    auto* headerRow = ui::row(m_header, {0, 4, 0, 4});
    m_stateIcon = new QLabel(m_header);
    auto* titleLabel = new QLabel(title, m_header);
    ui::setTextLook(titleLabel, 14, 700, ui::role::kInk);
    m_arrow = new QLabel(m_header);
    headerRow->addWidget(m_stateIcon);
    headerRow->addWidget(titleLabel, 1);
    headerRow->addWidget(m_arrow);
    column->addWidget(m_header);

    m_body = new QWidget(this);
    auto* grid = ui::grid(m_body, {0, 0, 0, 0});
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    m_street
        = labelledTextField(prefix + QStringLiteral("Street"), s.address(), s.enterAddress(), initial.street, m_body);
    m_city = labelledTextField(prefix + QStringLiteral("City"), s.city(), s.cityName(), initial.city, m_body);
    m_state
        = labelledTextField(prefix + QStringLiteral("State"), s.state(), s.stateName(), initial.state, m_body);
    m_zip = labelledTextField(prefix + QStringLiteral("Zip"), s.zip(), s.zipCode(), initial.zipCode, m_body);

    auto* countryBox = new QWidget(m_body);
    auto* countryColumn = ui::column(countryBox, {0, 5, 0, 5}, 4);
    auto* countryLabel = new QLabel(s.country(), countryBox);
    ui::setTextLook(countryLabel, 12, 500, ui::role::kMuted);
    m_country = new PartyComboBox(22, 46, countryBox);
    m_country->setObjectName(prefix + QStringLiteral("Country"));
    m_country->setPlaceholderText(s.chooseCountry());
    m_country->setMaxVisibleItems(12);
    // Entries go in by list order, and value() relies on it: entry 3 must be m_countries.at(3).
    // Sorting or adding an extra entry here would return the wrong country.
    for (const Country& country : m_countries)
        m_country->addItem(country.toString());
    // A combo box selects its first entry by itself once filled. Clearing that shows the hint and
    // keeps value() from reporting a country nobody chose.
    m_country->setCurrentIndex(-1);
    if (initial.country) {
        // A country that is not in the list gives -1, which leaves the drop-down without a choice.
        const qsizetype index = m_countries.indexOf(*initial.country);
        m_country->setCurrentIndex(int(index));
    }
    countryColumn->addWidget(countryLabel);
    countryColumn->addWidget(m_country);

    // The street spans both columns; the other fields share two rows of two.
    grid->addWidget(m_street, 0, 0, 1, 2);
    grid->addWidget(m_city, 1, 0);
    grid->addWidget(m_state, 1, 1);
    grid->addWidget(m_zip, 2, 0);
    grid->addWidget(countryBox, 2, 1);
    column->addWidget(m_body);
    // m_open is still false here, so this hides the body and sets the first icons.
    showOpenState();
}

void PartyAddressSection::setOpen(bool open)
{
    m_open = open;
    showOpenState();
}

void PartyAddressSection::showOpenState()
{
    m_body->setVisible(m_open);
    m_stateIcon->setPixmap(
        ps::pixmap(m_open ? ps::Icon::RemoveCircle : ps::Icon::AddCircle, ui::role::kAccent, 20));
    m_arrow->setPixmap(
        ps::pixmap(m_open ? ps::Icon::ChevronUp : ps::Icon::ChevronDown, ui::role::kMuted, 18));
}

AddressInput PartyAddressSection::value() const
{
    AddressInput out;
    out.street = m_street->text();
    out.city = m_city->text();
    out.state = m_state->text();
    out.zipCode = m_zip->text();
    const int index = m_country->currentIndex();
    // With nothing chosen the index is -1 and out.country stays unset.
    if (index >= 0 && index < m_countries.size())
        out.country = m_countries.at(index);
    return out;
}

bool PartyAddressSection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header) {
        // Acts on the release of the left button; other buttons fall through to the base class.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            setOpen(!m_open);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return and the keypad's Enter are separate keys in Qt, so both are tested. Other
            // keys are passed on, which keeps Tab moving the focus.
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                setOpen(!m_open);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvella::parties
