#pragma once

#include "core/runtime/core_fwd.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace orvella::parties {
class AddParty;
} // namespace orvella::parties

namespace orvella::pos {

class CustomerSearchBody;
class PosSaleState;

// The customer panel that takes the checkout column's place while a customer is chosen or made:
// "Select Customer" with the party search, or "New Customer" with the compact party form.
class CustomerPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerPanel)
public:
    CustomerPanel(AppContext& context, PosSaleState& state, QWidget* parent = nullptr);

    CustomerSearchBody* searchBody() const { return m_search; }
    parties::AddParty* form() const;
    // Shows the face the state asks for (search or form).
    void refresh();

private:
    AppContext& m_context;
    PosSaleState& m_state;
    QToolButton* m_back = nullptr;
    QLabel* m_title = nullptr;
    QStackedWidget* m_body = nullptr;
    CustomerSearchBody* m_search = nullptr;
    QWidget* m_formHolder = nullptr;
    QPointer<parties::AddParty> m_form;
};

} // namespace orvella::pos
