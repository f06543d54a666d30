#include "core/session/user_permission_notifier.h"

#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"

namespace orvella {

UserPermissionNotifier::UserPermissionNotifier(state::Ref& ref)
    : state::StateNotifier<QStringList>(QStringList {})
{
    state::ProviderContainer& container = ref.container();
    m_subscription = container.watch(businessInfoProvider, this,
                                     [this](const state::AsyncValue<BusinessInformationModel>& v) { apply(v); });
    apply(container.read(businessInfoProvider));
}

UserPermissionNotifier::~UserPermissionNotifier()
{
    m_subscription.reset();
}

template <class V>
void UserPermissionNotifier::apply(const V& value)
{
    // Only an answer changes the rights: while the record loads, and when its read fails (no
    // answer in time, no connection, a server error), the keys it last had stay in force. A
    // failed read is not "no permission".
    if (value.isLoading() || value.hasError())
        return;
    const User* user = nullptr;
    if (value.hasData() && value.requireValue().data && value.requireValue().data->user)
        user = &*value.requireValue().data->user;
    if (!user) {
        m_hasFullAccess = false;
        setState({});
        return;
    }
    m_hasFullAccess = user->hasFullAccess;
    setState(user->getAllPermissions());
}

const state::NotifierProvider<UserPermissionNotifier> userPermissionProvider {
    [](state::Ref& ref) { return std::make_unique<UserPermissionNotifier>(ref); }, state::Lifetime::KeepAlive,
    state::Scope::Session
};

} // namespace orvella
