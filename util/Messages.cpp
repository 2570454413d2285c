/*
 * Routes every message of the system to one replaceable process-wide sink. By default that sink
 * prints to standard error and answers each question with its default button. setMessages swaps
 * the sink that messages() hands out. RecordingMessages keeps each call with its kind, title and
 * text, and answers questions from a queue. ScopedMessages installs a sink for a scope and then
 * puts the earlier one back.
 */
#include "util/Messages.h"

#include <cstdio>

namespace tcerj {

namespace {

class StderrMessages : public MessageSink {
public:
    void information(const QString &text, const QString &) override { print(text); }
    void warning(const QString &text, const QString &) override { print(text); }
    void error(const QString &text, const QString &) override { print(text); }
    bool question(const QString &text, bool defaultYes, const QString &) override
    {
        print(text);
        return defaultYes;
    }

private:
    // The messages break their lines with "\r" (as the message boxes take
    // them); on a terminal that would return to the start of the line and
    // write the next one over it.
    static void print(QString text)
    {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
};

StderrMessages defaultSink;
// Not owned: an installed sink must outlive its installation, because messages() hands out
// whatever this points to.
MessageSink *current = &defaultSink;

} // namespace

MessageSink &messages()
{
    return *current;
}

void setMessages(MessageSink *sink)
{
    // Null brings back the standard-error sink, so current is never null.
    current = sink ? sink : &defaultSink;
}

void RecordingMessages::information(const QString &text, const QString &title)
{
    entries_.push_back({Kind::Information, title, text});
}

void RecordingMessages::warning(const QString &text, const QString &title)
{
    entries_.push_back({Kind::Warning, title, text});
}

void RecordingMessages::error(const QString &text, const QString &title)
{
    entries_.push_back({Kind::Error, title, text});
}

bool RecordingMessages::question(const QString &text, bool defaultYes, const QString &title)
{
    entries_.push_back({Kind::Question, title, text});
    // Once the scripted answers run out, each further question gets its default button, as the
    // standard-error sink gives.
    if (answers_.empty())
        return defaultYes;
    const bool answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void RecordingMessages::setNextAnswers(std::initializer_list<bool> answers)
{
    // Replaces any answers still queued rather than adding to them.
    answers_.assign(answers.begin(), answers.end());
}

QStringList RecordingMessages::texts() const
{
    QStringList result;
    for (const auto &e : entries_)
        result << e.text;
    return result;
}

// The earlier sink is taken before the new one goes in, so nested scopes restore correctly only
// when they end in reverse order of creation.
ScopedMessages::ScopedMessages(MessageSink *sink) : previous_(&messages())
{
    setMessages(sink);
}

ScopedMessages::~ScopedMessages()
{
    setMessages(previous_);
}

} // namespace tcerj
