#pragma once

#include "core/net/http_response.h"
#include "core/net/multipart.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace orvella {

class Session;

// The account calls that act for the signed-in user: a POST to path of the server through the
// plain client, with "Accept" and the session's "Authorization". A 401 is an answer like any
// other; failures on the way throw as the plain client throws them.
namespace signed_post {

// The fields form-encoded.
QCoro::Task<HttpResponse> form(Session& session, QString path, FormFields fields);
// The fields and files as multipart.
QCoro::Task<HttpResponse> multipart(Session& session, QString path, FormFields fields, QList<MultipartFile> files);

} // namespace signed_post

} // namespace orvella
