#pragma once

#include "core/crud/write_report.h"
#include "core/net/url_query.h"
#include "core/net/http_response.h"
#include "core/state/provider_container.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvella::cash_bank {

// How a form's create reports itself: busy in the loading overlay while it runs (an empty text:
// the overlay without a text), the server's "message" (else success) once it is in, after which
// the form page closes; failurePrefix before the server's "message" on another status.
crud::WriteTexts formCreateTexts(std::optional<QString> busy, QString success, QString failurePrefix);

// Posts fields form-encoded to url through the write client of the signed-in session, under the
// right permission when given.
QCoro::Task<HttpResponse> postFields(
    state::ProviderContainer& container, QString url, FormFields fields, std::optional<QString> permission = {});

// Uploads fields to url as a multipart form through the write client of the signed-in session,
// with the picture at image (when there is one) as the part "image", under the right permission
// when given.
QCoro::Task<HttpResponse> uploadWithImage(state::ProviderContainer& container, QString url, FormFields fields,
    std::optional<QString> image, std::optional<QString> permission);

} // namespace orvella::cash_bank
