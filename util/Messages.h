#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace tcerj {

// Every message the system shows to the user goes through this interface: the
// desktop program answers with message boxes, the command-line tool prints,
// and tests record the exact texts and answer questions from a script.
class MessageSink {
public:
    enum class Kind { Information, Warning, Error, Question };

    virtual ~MessageSink() = default;

    virtual void information(const QString &text,
                             const QString &title = QStringLiteral("Atenção")) = 0;
    virtual void warning(const QString &text, const QString &title = QStringLiteral("Atenção")) = 0;
    virtual void error(const QString &text, const QString &title = QStringLiteral("Atenção")) = 0;
    // Yes/No question; defaultYes selects the button that Enter presses.
    virtual bool question(const QString &text, bool defaultYes = true,
                          const QString &title = QStringLiteral("Atenção")) = 0;
};

// The process-wide sink. Until a front end installs one, messages go to
// standard error and questions are answered with their default button.
MessageSink &messages();
void setMessages(MessageSink *sink);

// Keeps every message; answers questions from a queue (default button when
// the queue is empty). Used by tests and by the command-line tool.
class RecordingMessages : public MessageSink {
public:
    struct Entry {
        Kind kind;
        QString title;
        QString text;
    };

    void information(const QString &text, const QString &title) override;
    void warning(const QString &text, const QString &title) override;
    void error(const QString &text, const QString &title) override;
    bool question(const QString &text, bool defaultYes, const QString &title) override;

    void setNextAnswers(std::initializer_list<bool> answers);
    const std::vector<Entry> &entries() const { return entries_; }
    QStringList texts() const;
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    std::deque<bool> answers_;
};

// Installs a sink for the lifetime of the object and restores the previous one.
class ScopedMessages {
public:
    explicit ScopedMessages(MessageSink *sink);
    ~ScopedMessages();
    ScopedMessages(const ScopedMessages &) = delete;
    ScopedMessages &operator=(const ScopedMessages &) = delete;

private:
    MessageSink *previous_;
};

} // namespace tcerj
