/*
 * Switches between the party search and a new-party form, following the flags in PosSaleState. The
 * buttons and the form's callbacks change that state and never touch the widgets; refresh() runs
 * on panelChanged, reads the flag again and sets title, back button and page to match. The search
 * body lives as long as the panel, while the form is built on entry and dropped on leaving, so a
 * new visit starts with a new form.
 */
#include "pos/ui/customer_panel.h"

#include "core/ui/panel_parts.h"
#include "core/ui/layout_kit.h"
#include "parties/ui/add_party.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/customer_search_body.h"
#include "pos/ui/pos_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::pos {

namespace ps = pos_style;

CustomerPanel::CustomerPanel(AppContext& context, PosSaleState& state, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(state)
{
    ui::styleAsCard(this, QStringLiteral("posCustomerPanel"));
    auto* column = ui::column(this, {12, 12, 12, 12}, 10);

    auto* header = ui::row(nullptr, 6);
    m_back = ps::iconButton(ps::Icon::ArrowBack, QStringLiteral("Back"), this, 30);
    m_back->setObjectName(QStringLiteral("posCustomerPanelBack"));
    connect(m_back, &QToolButton::clicked, this, [this] { m_state.setShowAddCustomerForm(false); });
    header->addWidget(m_back);
    auto* icon = new QLabel(this);
    icon->setPixmap(ps::pixmap(ps::Icon::Person, ui::role::kAccent, 20));
    header->addWidget(icon);
    m_title = ps::label(QString(), 15, 700, ui::role::kInk, this);
    m_title->setObjectName(QStringLiteral("posCustomerPanelTitle"));
    header->addWidget(m_title, 1);
    auto* close = ps::iconButton(ps::Icon::Close, QStringLiteral("Close"), this, 30);
    close->setObjectName(QStringLiteral("posCustomerPanelClose"));
    connect(close, &QToolButton::clicked, this, [this] { m_state.setCustomerPanel(false); });
    header->addWidget(close);
    column->addLayout(header);

    m_body = new QStackedWidget(this);
    m_search = new CustomerSearchBody(
        m_state, true, [this](const std::optional<parties::Party>& party) { m_state.chooseCustomerInPanel(party); },
        m_body);
    connect(m_search, &CustomerSearchBody::createRequested, this, [this] { m_state.setShowAddCustomerForm(true); });
    m_body->addWidget(m_search);
    m_formHolder = new QWidget(m_body);
    ui::column(m_formHolder, {0, 0, 0, 0});
    m_body->addWidget(m_formHolder);
    column->addWidget(m_body, 1);

    connect(&m_state, &PosSaleState::panelChanged, this, &CustomerPanel::refresh);
    // Sets up the first face, since panelChanged may not fire before the panel is shown.
    refresh();
}

parties::AddParty* CustomerPanel::form() const
{
    // Null while the search face is shown.
    return m_form;
}

void CustomerPanel::refresh()
{
    const bool form = m_state.showAddCustomerForm();
    m_back->setVisible(form);
    m_title->setText(form ? QStringLiteral("New Customer") : QStringLiteral("Select Customer"));
    // An existing form is kept, so a further panelChanged does not wipe what has been typed.
    if (form && !m_form) {
        parties::AddPartyOptions options;
        options.isInline = true;
        QPointer<CustomerPanel> self(this);
        options.onPartySaved = [self](const parties::Party& party) {
            if (self)
                self->m_state.partyCreated(party);
        };
        options.onCancel = [self] {
            if (self)
                self->m_state.setShowAddCustomerForm(false);
        };
        m_form = new parties::AddParty(m_context, std::nullopt, options, m_formHolder);
        m_form->setObjectName(QStringLiteral("pos_inline_add_party_form"));
        m_formHolder->layout()->addWidget(m_form);
    } else if (!form && m_form) {
        // The form may be the one calling back: it goes on the next turn.
        m_form->hide();
        m_form->deleteLater();
        // Cleared by hand because the QPointer would stay set until the deferred delete runs, and
        // a quick return to the form would then find the old, hidden one.
        m_form = nullptr;
    }
    // The indexes follow the order of addWidget in the constructor: 0 is the search, 1 the form
    // holder.
    m_body->setCurrentIndex(form ? 1 : 0);
    if (!form && isVisible())
        m_search->focusSearch();
}

} // namespace orvella::pos
