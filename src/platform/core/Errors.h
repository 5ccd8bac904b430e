#pragma once

#include <exception>
#include <QByteArray>
#include <QString>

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

// A file that was to be created exists already.
class EFileExists : public EInOutError {
public:
    using EInOutError::EInOutError;
};
