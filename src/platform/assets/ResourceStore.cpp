#include "platform/assets/ResourceStore.h"

namespace ResourceStore {
void DeliverCompleted() {}
void CancelAll() {}
}  // namespace ResourceStore
