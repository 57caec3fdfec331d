#pragma once
// Resource store (placeholder interface; the full store replaces this file).
namespace ResourceStore {
void DeliverCompleted();
void CancelAll();
}  // namespace ResourceStore
