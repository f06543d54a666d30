#pragma once

#include "core/runtime/core_fwd.h"

#include <QWidget>

namespace orvella {

// A screen of the running application: it keeps the app context it was opened with and the
// provider container that context holds, for its reads, writes and the services it reaches.
class ContextScreen : public QWidget {
protected:
    ContextScreen(AppContext& context, QWidget* parent);

    AppContext& m_context;
    state::ProviderContainer& m_container;
};

} // namespace orvella
