// DerivationRunner: runs the Earley derivation of a sentence on a worker
// thread, so the window keeps painting and answering while a long or
// hugely ambiguous sentence is parsed, and a Cancel button can stop it.
//
// The worker builds its own grammar from the editor text and hands the
// whole grammar back when it is done: the parser, its trees and the
// derivation of the selected tree then belong to the window, and nothing
// is shared between the threads while the parse runs except the cancel
// flag.  The result arrives through the window's event loop.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "grammar/grammar.h"
#include "grammar/grammar_layout.h"

namespace tarnik {

using ludrix::grammar::TableRow;

struct DerivationResult {
  std::unique_ptr<ludrix::grammar::TGrammar> grammar;  // the parsed grammar with its trees
  std::string sentence;
  bool accepted = false;
  bool cancelled = false;
  ludrix::grammar::GrammarStatus status;  // what the tokenizer refused
  std::string error;                      // why the parser gave up
  // The table of the selected tree, made here too: its forms grow with the
  // square of the sentence.
  std::vector<TableRow> rows;
};

class DerivationRunner : public QObject {
  Q_OBJECT

 public:
  explicit DerivationRunner(QObject* parent = nullptr);
  ~DerivationRunner() override;

  // Starts a derivation; false while one is still running.
  bool Start(const std::string& grammar_text, const std::string& sentence, bool rightmost, int tree);
  // Asks the running parse to stop; its result then reports cancelled.
  void Cancel();
  bool Busy() const { return busy_; }

  // Called on the window's thread with the result.
  std::function<void(DerivationResult)> on_finished;

 private:
  void Join();

  std::thread worker_;
  std::atomic<bool> cancel_{false};
  bool busy_ = false;
};

}  // namespace tarnik
