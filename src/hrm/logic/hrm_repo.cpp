/*
 * Builds the request bodies of the module forms and runs the list reads, saves and deletes against
 * the server. A body builder checks its fields and returns either a WriteBody or a BodyError with
 * the text to show, so a refused form never reaches save. HrmRepo takes what differs between
 * modules from the module table: path, accepted codes, words and delete flow. After a successful
 * write or delete, afterWrite brings the module's list provider up to date.
 */
#include "hrm/logic/hrm_repo.h"

#include "core/crud/busy_overlay.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/request_body.h"
#include "core/crud/session_http.h"
#include "core/net/api_error.h"
#include "core/state/provider_container.h"
#include "hrm/logic/day_time.h"
#include "hrm/logic/hrm_providers.h"
#include "hrm/logic/hrm_rules.h"

#include <QLoggingCategory>

#include <cmath>

namespace orvella::hrm {

namespace {

Q_LOGGING_CATEGORY(lcHrmRepo, "HrmRepo")

using crud::WriteKind;

QString latin(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

WriteBody jsonBody(const Json& object)
{
    WriteBody body;
    body.encoding = Encoding::Json;
    body.json = toQString(toJsonText(object));
    return body;
}

// The start of every JSON body here. An edit is sent through the same post call as a create, and
// "_method" set to "put" is what marks it as an update.
Json startObject(bool edit)
{
    Json json = Json::object();
    if (edit)
        json["_method"] = "put";
    return json;
}

// The status as text, for the modules that send it so; leaveTypeBody sends a number instead.
QString statusText(bool active)
{
    return active ? QStringLiteral("1") : QStringLiteral("0");
}

// A form time as the server takes it, or the reason it cannot be sent.
std::variant<QString, BodyError> sentTime(const QString& text, const QString& label)
{
    if (auto sent = daytime::enteredToSent(text))
        return *sent;
    return BodyError { QStringLiteral("%1 cannot be read: \"%2\"").arg(label, text) };
}

// A missing id becomes empty text, so the form field is still sent, without a value.
QString idText(const std::optional<qint64>& id)
{
    return id ? QString::number(*id) : QString();
}

} // namespace

// Refuses nothing itself: an empty name would be sent as it is, so required fields have to be
// checked by the form before this.
BodyResult departmentBody(const NamedFields& fields, bool edit)
{
    Json json = startObject(edit);
    json["name"] = fromQString(fields.name);
    json["description"] = fromQString(fields.description);
    json["status"] = fromQString(statusText(fields.active));
    return jsonBody(json);
}

BodyResult designationBody(const NamedFields& fields, bool edit)
{
    Json json = startObject(edit);
    json["name"] = fromQString(fields.name);
    json["status"] = fromQString(statusText(fields.active));
    json["description"] = fromQString(fields.description);
    return jsonBody(json);
}

BodyResult leaveTypeBody(const NamedFields& fields, bool edit)
{
    Json json = startObject(edit);
    json["name"] = fromQString(fields.name);
    json["description"] = fromQString(fields.description);
    // A stored status that is neither 1 nor 0 goes back as it came, so that saving an edit does
    // not overwrite it with one of the two. Without one the status is sent as a number, not as
    // text.
    if (fields.keptStatus)
        json["status"] = fields.keptStatus->toJson();
    else
        json["status"] = fields.active ? 1 : 0;
    return jsonBody(json);
}

// Converts both shift times before it builds anything; the first one that cannot be read ends the
// call with its message.
BodyResult shiftBody(const ShiftFields& fields, bool edit)
{
    const auto start = sentTime(fields.start, QStringLiteral("Start time"));
    if (const auto* error = std::get_if<BodyError>(&start))
        return *error;
    const auto end = sentTime(fields.end, QStringLiteral("End time"));
    if (const auto* error = std::get_if<BodyError>(&end))
        return *error;
    // A break time is sent only when its field holds one: empty when there is no break.
    auto breakTime = [&](const QString& text, const QString& label) -> std::variant<QString, BodyError> {
        // Answers before any conversion, so unreadable text left in a break field cannot refuse a
        // shift that has no break.
        if (!fields.hasBreak)
            return QString();
        return sentTime(text, label);
    };
    FormFields form;
    if (edit)
        form.append({ QStringLiteral("_method"), QStringLiteral("put") });
    form.append({ QStringLiteral("name"), fields.name });
    // The same two fields go out in either case, but an edit puts the status before the start time
    // and a create after it.
    if (edit) {
        form.append({ QStringLiteral("status"), statusText(fields.active) });
        form.append({ QStringLiteral("start_time"), std::get<QString>(start) });
    } else {
        form.append({ QStringLiteral("start_time"), std::get<QString>(start) });
        form.append({ QStringLiteral("status"), statusText(fields.active) });
    }
    form.append({ QStringLiteral("end_time"), std::get<QString>(end) });
    form.append(
        { QStringLiteral("break_status"), fields.hasBreak ? QStringLiteral("yes") : QStringLiteral("no") });
    const std::pair<const char*, const QString*> breaks[]
        = { { "start_break_time", &fields.breakStart }, { "end_break_time", &fields.breakEnd } };
    for (const auto& [key, text] : breaks) {
        // An empty break field is left out altogether. With hasBreak off and "12:00 PM" still in
        // the field, the key is sent with an empty value; with hasBreak on, the converted time is
        // sent.
        if (text->isEmpty())
            continue;
        const auto value = breakTime(*text, QStringLiteral("Break time"));
        if (const auto* error = std::get_if<BodyError>(&value))
            return *error;
        form.append({ QString::fromLatin1(key), std::get<QString>(value) });
    }
    WriteBody body;
    body.encoding = Encoding::Form;
    body.fields = std::move(form);
    return body;
}

// Has no refusal of its own: an id that is not chosen or a date that cannot be converted is sent
// as an empty value.
BodyResult employeeBody(const EmployeeFields& fields, bool edit)
{
    FormFields form;
    if (edit)
        form.append({ QStringLiteral("_method"), QStringLiteral("put") });
    form.append({ QStringLiteral("name"), fields.name });
    form.append({ QStringLiteral("designation_id"), idText(fields.designationId) });
    form.append({ QStringLiteral("department_id"), idText(fields.departmentId) });
    form.append({ QStringLiteral("shift_id"), idText(fields.shiftId) });
    form.append({ QStringLiteral("amount"), fields.amount });
    form.append({ QStringLiteral("phone"), fields.phone });
    form.append({ QStringLiteral("email"), fields.email });
    form.append({ QStringLiteral("gender"), fields.gender.toLower() });
    form.append({ QStringLiteral("country"), fields.country });
    form.append({ QStringLiteral("birth_date"), daytime::formToWire(fields.birthDate).value_or(QString()) });
    form.append({ QStringLiteral("join_date"), daytime::formToWire(fields.joinDate).value_or(QString()) });
    form.append({ QStringLiteral("status"), fields.status.toLower() });
    WriteBody body;
    body.encoding = Encoding::Multipart;
    body.fields = std::move(form);
    // The file part is added only when a picture was picked; otherwise the request has no "image"
    // at all.
    if (!fields.imagePath.isEmpty())
        body.file = MultipartFile { QStringLiteral("image"), fields.imagePath };
    return body;
}

// The times are checked before the day, so a form with both wrong reports the time first. Unlike a
// shift, both times share one message that names no field.
BodyResult attendanceBody(const AttendanceFields& fields, bool edit)
{
    const auto in = daytime::enteredToSent(fields.timeIn);
    const auto out = daytime::enteredToSent(fields.timeOut);
    if (!in || !out)
        return BodyError { QStringLiteral("Error converting time format.") };
    if (!fields.day.isValid())
        return BodyError { QStringLiteral("Please select date") };
    Json json = startObject(edit);
    json["employee_id"] = fields.employeeId.toJson();
    json["shift_id"] = fields.shiftId.toJson();
    json["time_in"] = fromQString(*in);
    json["time_out"] = fromQString(*out);
    json["date"] = fromQString(daytime::wireDay(fields.day));
    json["note"] = fromQString(fields.note);
    return jsonBody(json);
}

BodyResult leaveBody(const LeaveFields& fields, bool edit)
{
    if (!fields.start.isValid() || !fields.end.isValid())
        return BodyError { QStringLiteral("Please select the leave dates") };
    // A count below 1 is taken to mean that the end lies before the start, so leaveDays must give
    // at least 1 for a leave that starts and ends on the same day.
    const int days = leaveDays(fields.start, fields.end);
    if (days < 1)
        return BodyError { QStringLiteral("End date cannot be before start date.") };
    Json json = startObject(edit);
    json["employee_id"] = fields.employeeId.toJson();
    json["leave_type_id"] = fields.leaveTypeId.toJson();
    json["start_date"] = fromQString(daytime::wireDay(fields.start));
    json["end_date"] = fromQString(daytime::wireDay(fields.end));
    // The server takes the duration as the form's text ("5"); it answers it as a number.
    json["leave_duration"] = fromQString(QString::number(days));
    // Taken from the first day alone: a leave from 30 April to 2 May is sent under April.
    json["month"] = fromQString(daytime::englishMonth(fields.start));
    json["description"] = fromQString(fields.description);
    json["status"] = fromQString(fields.status.toLower());
    return jsonBody(json);
}

BodyResult holidayBody(const HolidayFields& fields, bool edit)
{
    if (!fields.start.isValid() || !fields.end.isValid())
        return BodyError { QStringLiteral("Please select the holiday dates") };
    // Only an earlier end is refused, so a holiday may start and end on the same day.
    if (fields.end < fields.start)
        return BodyError { QStringLiteral("End date cannot be before start date.") };
    Json json = startObject(edit);
    json["name"] = fromQString(fields.name);
    json["start_date"] = fromQString(daytime::wireDay(fields.start));
    json["end_date"] = fromQString(daytime::wireDay(fields.end));
    json["description"] = fromQString(fields.description);
    return jsonBody(json);
}

// Checks that the payment rows add up to the amount before it builds the body. The rows are then
// sent as they were given, not rebuilt from the parsed numbers.
BodyResult payrollBody(const PayrollFields& fields, bool edit)
{
    if (!fields.payments.is_array() || fields.payments.empty())
        return BodyError { QStringLiteral("Please add a payment method") };
    // Trimmed only for the check; the body carries the amount's text as entered.
    const auto amount = JsonNumber::parse(fields.amount.trimmed());
    if (!amount)
        return BodyError { QStringLiteral("The amount cannot be read") };
    double sum = 0;
    for (const Json& row : fields.payments) {
        // A row's amount may be a number or text. A row that is no object, lacks the member or
        // holds something unreadable leaves number unset and refuses the whole payroll.
        const Json* value = row.is_object() && row.contains("amount") ? &row.at("amount") : nullptr;
        std::optional<JsonNumber> number;
        if (value && value->is_number())
            number = JsonNumber::fromJson(*value);
        else if (value && value->is_string())
            number = JsonNumber::parse(std::string_view(value->get_ref<const std::string&>()));
        if (!number)
            return BodyError { QStringLiteral("A payment row has no amount") };
        sum += number->toDouble();
    }
    // The sum is in doubles, so an exact comparison would fail on rounding: 0.1 + 0.2 against 0.3
    // has to pass. A real difference of one hundredth, such as 99.99 against 100, is still
    // refused.
    if (std::abs(sum - amount->toDouble()) > 0.005)
        return BodyError { QStringLiteral("The payments do not add up to the amount") };
    Json json = startObject(edit);
    json["employee_id"] = fields.employeeId.toJson();
    json["payments"] = fields.payments;
    json["month"] = fromQString(fields.month.toLower());
    json["date"] = fromQString(daytime::wireDay(fields.day));
    json["amount"] = fromQString(fields.amount);
    json["payemnt_year"] = fromQString(fields.year);
    json["note"] = fromQString(fields.note);
    return jsonBody(json);
}

// The kind picks the create or the update wording of the module's table; an errorPrefix is set
// only when the module has one, so the default of WriteTexts survives otherwise.
crud::WriteTexts writeTexts(ModuleId module, WriteKind kind)
{
    const bool create = kind == WriteKind::Create;
    crud::WriteTexts texts;
    texts.kind = kind;
    texts.closeOnSuccess = true;
    const WriteWords& words = hrm::module(module).writeWords;
    texts.busy = latin(create ? words.busyCreate : words.busyUpdate);
    texts.success = latin(create ? words.created : words.updated);
    texts.failurePrefix = latin(create ? words.createFailed : words.updateFailed);
    texts.successFromServer = words.successFromServer;
    if (!words.errorPrefix.empty())
        texts.errorPrefix = latin(words.errorPrefix);
    return texts;
}

// Runs after the server has accepted a write or a delete. It lets no exception out, so a list that
// cannot be updated does not turn a finished write into a reported failure.
void afterWrite(state::ProviderContainer& container, ModuleId module)
{
    const auto& provider = listProvider(module);
    try {
        if (hrm::module(module).afterWrite == AfterWrite::Refresh)
            container.refresh(provider);
        else
            container.invalidate(provider);
    } catch (...) {
        // The write is done; the list follows when it is next read.
    }
}

// Any code but 200 throws an ApiError with the module's text and the code. A body that does not
// decode throws as well, so the caller gets a complete list or an exception.
QCoro::Task<HrmListModel> HrmRepo::fetchList(ClientSession& session, ModuleId module) const
{
    const ModuleSpec& moduleEntry = hrm::module(module);
    auto fetched = crud::http::get(&session, moduleEntry.pathText());
    const HttpResponse response = co_await fetched;
    if (response.statusCode != 200)
        throw ApiError(moduleEntry.fetchError(response.statusCode), response.statusCode);
    co_return HrmListModel::decode(module, response.bodyBytes);
}

// An id makes this an update and its absence a create. The container is captured by address and
// used after the request returns, so it must outlive the returned task.
QCoro::Task<bool> HrmRepo::save(Feedback feedback, state::ProviderContainer& container, ModuleId module,
    std::optional<QString> id, WriteBody body) const
{
    const ModuleSpec& moduleEntry = hrm::module(module);
    const WriteKind kind = id ? WriteKind::Update : WriteKind::Create;
    // Built from the real kind before the swap below, so an update that also accepts 201 keeps its
    // update wording; only texts.kind changes.
    crud::WriteTexts texts = writeTexts(module, kind);
    // Creates take 200 and 201 in every module (a 201 means the record exists); updates take
    // 201 only where the module's server answers it.
    if (kind == WriteKind::Update && moduleEntry.updateAccepts201)
        texts.kind = WriteKind::Create;
    state::ProviderContainer* scope = &container;
    // A create posts to the module's path, an update to the record below it: "/departments"
    // against "/departments/7".
    const QString path = moduleEntry.pathText() + (id ? u'/' + *id : QString());
    auto write = crud::runReportedWrite(
        std::move(feedback),
        [scope, path, body]() -> QCoro::Task<HttpResponse> {
            // The session is looked up when the request is started, not when save is called.
            ClientSession* session = &crud::requireClientSession(*scope);
            // Json and Form return from the switch; Multipart leaves it for the upload below, the
            // one call that takes the file.
            switch (body.encoding) {
            case Encoding::Json:
                return crud::http::postJson(session, path, body.json);
            case Encoding::Form:
                return crud::http::postForm(session, path, body.fields);
            case Encoding::Multipart:
                break;
            }
            return crud::http::upload(session, path, body.fields, std::nullopt, body.file);
        },
        std::move(texts), [scope, module] { afterWrite(*scope, module); });
    co_return co_await write;
}

// Both delete flows share the request and differ in their words and in how they report: overlay
// notices for Screen, snack bars for Repository. The result is true only when the server answered
// 200.
QCoro::Task<bool> HrmRepo::remove(
    Feedback feedback, state::ProviderContainer& container, ModuleId module, QString id) const
{
    const ModuleSpec& moduleEntry = hrm::module(module);
    const bool screenFlow = moduleEntry.deleteFlow == DeleteFlow::Screen;
    const QString thing = latin(moduleEntry.thing);
    const QString path = moduleEntry.pathText() + u'/' + id;
    bool deleted = false;
    QString failure;
    {
        // Lives in its own block so that the overlay is gone before the outcome is shown. It is
        // also dismissed by hand as soon as the answer or an exception arrives.
        crud::BusyOverlay busy(
            feedback.get(), screenFlow ? QStringLiteral("Deleting....") : QStringLiteral("Deleting..."));
        try {
            // The session is fetched inside the try, so an exception from that lookup is reported
            // to the user like a failed request.
            auto sent = crud::http::remove(&crud::requireClientSession(container), path);
            const HttpResponse response = co_await sent;
            busy.dismiss();
            if (response.statusCode == 200) {
                deleted = true;
            } else if (screenFlow) {
                // The user sees a fixed text in this flow, so the status code goes to the debug
                // log only.
                qCDebug(lcHrmRepo).noquote() << "Error deleting" << thing << response.statusCode;
                failure = QStringLiteral("Failed to delete the ") + thing;
            } else {
                Json answer;
                // Caught here because the outer handler would report an unreadable body as an
                // exception during deletion, although the server did answer and refuse.
                try {
                    answer = parseJson(response.bodyBytes);
                } catch (const std::exception&) {
                    answer = Json();
                }
                failure = QStringLiteral("Deletion failed: ")
                    + crud::answerMessage(answer).value_or(QStringLiteral("Unknown error"));
            }
        } catch (const std::exception& error) {
            // An exception from the request skips the dismiss above, so it is needed here too.
            busy.dismiss();
            failure = screenFlow
                ? QStringLiteral("Error deleting: ") + crud::errorText(error)
                : QStringLiteral("An error occurred during deletion: ") + crud::errorText(error);
        }
    }
    if (deleted) {
        // The list is updated before the success message is shown, and outside the try, so the
        // delete is already settled by then.
        afterWrite(container, module);
        if (screenFlow)
            feedback->showOverlayNotice(true, QStringLiteral("Deleted successfully!"));
        else
            feedback->showSnackBar(
                thing + QStringLiteral(" deleted successfully"), crud::WriteFeedback::Tone::Success);
        co_return true;
    }
    if (screenFlow)
        feedback->showOverlayNotice(false, failure);
    else
        feedback->showSnackBar(failure, crud::WriteFeedback::Tone::Error);
    co_return false;
}

} // namespace orvella::hrm
