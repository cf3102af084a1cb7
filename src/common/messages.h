// Every message the user sees goes to a sink, in the order the user must see
// them: the analysers' and the Calculate frame's, a file that cannot be read,
// the About box. The analysers never open a dialog. The windows' sink shows a
// modal message box; tests record them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ponderon {

enum class MessageKind { Error, Warning, Information };

struct Message {
  MessageKind kind = MessageKind::Error;
  std::string caption;
  std::string text;

  friend bool operator==(const Message&, const Message&) = default;
};

// Captions: bad input, uncertain codes left out of a weight, and a failure
// that is no fault of the input (a file that cannot be read).
inline constexpr const char* kInvalidDataCaption = "Invalid data";
inline constexpr const char* kIncompleteDataCaption = "Incomplete data";
inline constexpr const char* kErrorCaption = "Error";

class MessageSink {
public:
  virtual ~MessageSink() = default;
  // Shows the message; returns when the user has closed it.
  virtual void Show(const Message& message) = 0;
  // Shows a message made for this call: a sink that keeps its messages may
  // keep this one without a copy.
  virtual void Take(Message&& message) { Show(message); }
  // Shows a message whose text the caller keeps: a sink that keeps its
  // messages may copy it into room it has already.
  virtual void Put(MessageKind kind, const char* caption, std::string_view text) {
    Take({kind, caption, std::string(text)});
  }

  void Error(std::string text) { Take({MessageKind::Error, kInvalidDataCaption, std::move(text)}); }
  void Warning(std::string text) { Take({MessageKind::Warning, kIncompleteDataCaption, std::move(text)}); }
  void Failure(std::string text) { Take({MessageKind::Error, kErrorCaption, std::move(text)}); }
};

// Keeps every message it is given; used by tests, fuzzers and the runs of
// many records.
class RecordingSink final : public MessageSink {
public:
  void Show(const Message& message) override { messages.push_back(message); }
  void Take(Message&& message) override { messages.push_back(std::move(message)); }
  std::vector<Message> messages;
};

}  // namespace ponderon
