// The rule stage of a sentence end over the sentence's segments: the special rules, then the
// sense rules of the words (the rule runtime's), then the readings no rule may leave.
#pragma once

class TSentence;

namespace k2j {

class RuleStage {
 public:
  explicit RuleStage(TSentence& sentence) : sentence_(sentence) {}
  // Runs the stage over the sentence; a sentence without segments is left as it is.
  void Run();

 private:
  TSentence& sentence_;
};

}  // namespace k2j
