#pragma once

#include <QString>

#include <exception>

namespace orvella::crud {

// The text of a failure as the setup screens show it. An error raised with a message
// (ApiError, which repositories throw) reads "Exception: " followed by the message; a decoding
// error (JsonError) reads as its own message; any other exception as what().
QString errorText(const std::exception& error);
QString errorText(const std::exception_ptr& error);

// "Exception: " + message: the text of an error this code raises with that message.
QString exceptionText(const QString& message);

// "Error: " + text: how reads that report in the loading overlay show a failure.
QString overlayErrorText(const QString& text);

// The text with its first "Exception: " taken out, as error bars show a failure.
QString withoutExceptionPrefix(QString text);

// Why a list could not be loaded, as its page says it: "The server's answer could not be read."
// for an answer that does not read (JsonError), else the failure's message without a leading
// "Exception: " (message when there is no exception), cut to its start.
QString listFailureText(const std::exception_ptr& error, const QString& message);

} // namespace orvella::crud
