/*
 * Carries out the list, create, update and delete calls of "/parties" and refreshes the shared
 * party list after a successful write. A failed fetch is logged and thrown on to whoever awaits
 * it, while the writes report their outcome through feedback. addParty and updateParty differ only
 * in the flag they pass to save, which hands a send step and a refresh step to
 * crud::runReportedWrite. The writes use container again after their awaits, so it must outlive
 * them.
 */
#include "parties/logic/party_repository.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/write_report.h"
#include "core/json/json_error.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/client_session.h"
#include "core/net/custom_http_client.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"
#include "core/state/provider_container.h"
#include "parties/logic/party_providers.h"

#include <QLoggingCategory>

#include <exception>

namespace orvella::parties {

namespace {

Q_LOGGING_CATEGORY(lcParties, "parties")

QString partiesUrl()
{
    return APIConfig::url() + QStringLiteral("/parties");
}

// An empty id would give an address ending in "/parties/", so updates and deletes need the id
// filled in.
QString partyUrl(const QString& id)
{
    return partiesUrl() + u'/' + id;
}

// Swallows whatever refresh throws, because deleteParty calls it outside its try block, where an
// exception would escape although the server has already deleted the party.
void refreshParties(state::ProviderContainer& container)
{
    try {
        container.refresh(partiesProvider);
    } catch (...) {
        // The write went through; the list follows at its next load.
    }
}

// The party under the answer's "data"; none when the answer holds no readable party.
std::optional<Party> answeredParty(const QByteArray& body)
{
    try {
        const Json answer = parseJson(body);
        // A body that is valid JSON but no object, or whose "data" is no object, ends in none
        // without a warning; only a JsonError is logged.
        if (answer.is_object()) {
            const auto data = answer.find("data");
            if (data != answer.end() && data->is_object())
                return Party::fromJson(*data);
        }
    } catch (const JsonError& error) {
        qCWarning(lcParties).noquote() << "Saved party not readable:" << error.message();
    }
    return std::nullopt;
}

} // namespace

QList<Party> partiesFromAnswer(const QByteArray& body)
{
    const JsonDocument document = JsonDocument::parse(body);
    JsonView list = document.root();
    // A bare list skips this step and is read as it stands.
    if (list.isObject())
        list = list["data"];
    QList<Party> parties;
    // Besides a null or missing "data", this covers a body that is just null.
    if (list.isNullish())
        return parties;
    // An answer such as {"data": 5} has to fail here, or it would look like a business without
    // parties.
    if (!list.isArray())
        throw JsonError(JsonError::Reason::WrongKind, "The party list answer holds no list under \"data\"", "data");
    parties.reserve(qsizetype(list.size()));
    int dropped = 0;
    list.forEachElement([&parties, &dropped](JsonView element) {
        try {
            parties.append(Party::fromJson(element));
        } catch (const JsonError& error) {
            // Too deep nesting fails the whole list, while another JsonError costs only its own
            // element: with one unreadable party among three, two are returned and dropped is 1.
            if (error.reason() == JsonError::Reason::TooDeep)
                throw;
            ++dropped;
        }
    });
    if (dropped > 0)
        qCWarning(lcParties) << "Parties left out of the list, not readable:" << dropped;
    return parties;
}

QList<Party> partiesFromBody(const QByteArray& body)
{
    try {
        return partiesFromAnswer(body);
    } catch (const JsonError& error) {
        qCWarning(lcParties).noquote() << "Party list not readable:" << error.message();
    }
    return {};
}

QCoro::Task<QList<Party>> PartyRepository::fetchAllParties(ClientSession& session) const
{
    try {
        HttpClient http;
        CustomHttpClientGet client(http, session);
        auto awaited = client.get(partiesUrl());
        const HttpResponse response = co_await awaited;
        // The status is tested before the body is parsed, so a refusal is reported with its code
        // and not as unreadable JSON.
        if (response.statusCode != 200)
            throw ApiError(QString::fromLatin1(kListFailed) + QString::number(response.statusCode), response.statusCode);
        QList<Party> parties = partiesFromAnswer(response.bodyBytes);
        co_return parties;
    } catch (const std::exception& error) {
        qCWarning(lcParties).noquote() << "Party list not loaded:" << crud::errorText(error);
        throw;
    }
}

QCoro::Task<PartySaveResult> PartyRepository::addParty(Feedback feedback, state::ProviderContainer& container,
                                                       Customer customer) const
{
    auto awaited = save(std::move(feedback), container, std::move(customer), false);
    co_return co_await awaited;
}

QCoro::Task<PartySaveResult> PartyRepository::updateParty(Feedback feedback, state::ProviderContainer& container,
                                                          Customer customer) const
{
    auto awaited = save(std::move(feedback), container, std::move(customer), true);
    co_return co_await awaited;
}

QCoro::Task<PartySaveResult> PartyRepository::save(Feedback feedback, state::ProviderContainer& container,
                                                   Customer customer, bool update) const
{
    crud::WriteTexts texts;
    texts.kind = update ? crud::WriteKind::Update : crud::WriteKind::Create;
    texts.success = QString::fromLatin1(update ? kUpdated : kAdded);
    texts.successFromServer = false;
    texts.failurePrefix = QString::fromLatin1(update ? kUpdateFailed : kCreateFailed);
    texts.unknownError = QStringLiteral("null");
    texts.errorPrefix = QString::fromLatin1(kSaveError);

    const QString url = update ? partyUrl(customer.id) : partiesUrl();
    // The id travels only in the address; the fields do not contain it.
    FormFields fields = partyWriteFields(customer, update);
    UploadOptions options;
    if (customer.image) {
        options.file = customer.image;
        options.fileFieldName = QStringLiteral("image");
    }
    // The send step leaves the answer's body here for the code after the await. Shared ownership
    // keeps the bytes valid for as long as either side holds them.
    auto answer = std::make_shared<QByteArray>();
    state::ProviderContainer* target = &container;
    // A lambda coroutine reads its captures from the closure object, not from its own frame, so
    // the closure has to stay alive until the send has finished.
    auto send = [target, url, fields, options, answer]() -> QCoro::Task<HttpResponse> {
        // Both clients are locals of the coroutine, so they live in its frame until the upload has
        // answered.
        HttpClient http;
        CustomHttpClient client(http, crud::requireClientSession(*target));
        auto sending = client.uploadFile(url, fields, options);
        HttpResponse response = co_await sending;
        *answer = response.bodyBytes;
        co_return response;
    };
    auto running = crud::runReportedWrite(std::move(feedback), send, texts, [target] { refreshParties(*target); });
    PartySaveResult result;
    result.saved = co_await running;
    // The body is read as a party only after a successful write. An unreadable one leaves saved
    // true and party empty, since the server has taken the change.
    if (result.saved)
        result.party = answeredParty(*answer);
    co_return result;
}

QCoro::Task<bool> PartyRepository::deleteParty(Feedback feedback, state::ProviderContainer& container, QString id,
                                               bool closePage) const
{
    bool deleted = false;
    QString failure;
    try {
        HttpClient http;
        CustomHttpClient client(http, crud::requireClientSession(container));
        auto awaited = client.deleteRequest(partyUrl(id));
        const HttpResponse response = co_await awaited;
        if (response.statusCode == 200) {
            deleted = true;
        } else {
            // A refusal whose body is not JSON throws here, and the catch below then supplies the
            // "Error: " text. A readable refusal without a message shows "Failed to delete party:
            // null".
            const Json body = parseJson(response.bodyBytes);
            failure = QString::fromLatin1(kDeleteFailed) + crud::answerMessage(body).value_or(QStringLiteral("null"));
        }
    } catch (...) {
        failure = QString::fromLatin1(kDeleteError) + crud::errorText(std::current_exception());
    }
    // A refusal and an exception both arrive here with their text in failure; neither refreshes
    // the list nor closes the page.
    if (!deleted) {
        feedback->showSnackBar(failure, crud::WriteFeedback::Tone::Error);
        co_return false;
    }
    refreshParties(container);
    feedback->showSnackBar(QString::fromLatin1(kDeleted), crud::WriteFeedback::Tone::Success);
    if (closePage)
        feedback->closePage();
    co_return true;
}

const PartyRepository& partiesRepo()
{
    // Built on the first call and shared from then on; the class has no data members, so callers
    // pass no state to each other through it.
    static const PartyRepository repo;
    return repo;
}

} // namespace orvella::parties
