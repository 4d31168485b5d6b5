#pragma once

#include <QCoro/QCoroTask>

#include <utility>

/// Calls a stored coroutine source (a `std::function` or a lambda that returns a task) through a
/// copy that lives in the returned task's own frame. A coroutine lambda reads its captures from
/// its closure for as long as it runs, so calling the stored closure directly ties the call to
/// the object that holds it: were that object destroyed while the call is suspended, the call
/// would resume into freed captures. The caller still checks that it is alive after the await.
template <typename Source, typename... Args>
auto callKept(Source source, Args... args) -> decltype(source(std::move(args)...))
{
    auto call = source(std::move(args)...); // made, then awaited: g++ 12 mishandles temporaries in co_await
    co_return co_await std::move(call);
}
