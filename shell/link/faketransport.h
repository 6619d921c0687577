#pragma once

#include "shell/link/transport.h"

#include <QList>

// A transport for tests: records what the link writes and delivers bytes the test feeds.
namespace orv::shell {

class FakeTransport final : public Transport {
    Q_OBJECT
public:
    explicit FakeTransport(Kind kind, QObject* parent = nullptr) : Transport(parent), m_kind(kind) { }

    Kind kind() const override { return m_kind; }
    bool open(const Endpoint& to, QString& error) override
    {
        ++opens;
        lastEndpoint = to;
        if (!failOpen.isEmpty()) {
            error = failOpen;
            return false;
        }
        m_open = true;
        return true;
    }
    bool isOpen() const override { return m_open; }
    void close() override { m_open = false; }
    bool write(const QByteArray& bytes) override
    {
        written.append(bytes);
        return true;
    }
    void drain(int msecs) override { drainLimits.append(msecs); }

    // Delivers bytes as if the gateway had sent them.
    void feed(const QByteArray& bytes) { emit received(bytes, QHostAddress(QHostAddress::LocalHost), 23); }

    QString failOpen; // non-empty: open fails with this description
    QList<QByteArray> written;
    QList<int> drainLimits;
    Endpoint lastEndpoint;
    int opens = 0;

private:
    Kind m_kind;
    bool m_open = false;
};

} // namespace orv::shell
