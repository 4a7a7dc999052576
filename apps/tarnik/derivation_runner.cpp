#include "derivation_runner.h"

#include <QMetaObject>
#include <QPointer>

namespace tarnik {

using ludrix::grammar::TGrammar;

DerivationRunner::DerivationRunner(QObject* parent) : QObject(parent) {}

DerivationRunner::~DerivationRunner() {
  Cancel();
  Join();
}

void DerivationRunner::Join() {
  if (worker_.joinable()) worker_.join();
}

void DerivationRunner::Cancel() { cancel_ = true; }

bool DerivationRunner::Start(const std::string& grammar_text, const std::string& sentence, bool rightmost, int tree) {
  if (busy_) return false;
  Join();
  busy_ = true;
  cancel_ = false;
  QPointer<DerivationRunner> self(this);
  worker_ = std::thread([this, self, grammar_text, sentence, rightmost, tree] {
    auto result = std::make_shared<DerivationResult>();
    result->sentence = sentence;
    result->grammar = std::make_unique<TGrammar>();
    TGrammar& g = *result->grammar;
    g.ParseGrammar(grammar_text);
    g.SelectedTree = tree;
    // The parser sets its own running flag when it starts; the hook turns
    // a cancel that came before or during the parse into a stop.
    g.Parser.ProcessEvents = [this, &g] {
      if (cancel_.load(std::memory_order_relaxed)) g.Parser.Running = false;
    };
    ludrix::grammar::GrammarStatus status;
    result->accepted = rightmost ? g.DeriveRightmost(sentence, &status) : g.DeriveLeftmost(sentence, &status);
    g.Parser.ProcessEvents = nullptr;
    result->cancelled = cancel_.load();
    if (result->cancelled) result->accepted = false;
    result->status = status;
    if (result->accepted && g.Root) result->rows = ludrix::grammar::DerivationRows(*g.Root, rightmost);
    if (status.ok() && !result->cancelled && !g.Parser.StopReason.empty()) result->error = g.Parser.StopReason;
    // The destructor joins this thread, so the runner outlives the queued
    // call's creation; the QPointer guards its delivery.
    QMetaObject::invokeMethod(
        this,
        [self, result] {
          if (!self) return;
          self->busy_ = false;
          if (self->on_finished) self->on_finished(std::move(*result));
        },
        Qt::QueuedConnection);
  });
  return true;
}

}  // namespace tarnik
