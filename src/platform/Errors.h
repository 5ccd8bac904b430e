#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// An error that ends the user's command and reaches the general error box.
class EAppError : public std::exception {
public:
    explicit EAppError(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}
    const QString &Message() const { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// A file could not be created, written or read.
class EInOutError : public EAppError {
public:
    using EAppError::EAppError;
};
