// Reports each test on one line, and ends with the totals.

export default async function* report(events) {
  let passed = 0;
  let failed = 0;
  for await (const { type, data } of events) {
    if (type === 'test:pass' && !data.skip) {
      passed++;
      yield `ok      ${data.name} (${Math.round(data.details.duration_ms / 1000)} s)\n`;
    } else if (type === 'test:fail') {
      failed++;
      const { error } = data.details;
      yield `FAILED  ${data.name}\n${(error.cause ?? error).stack ?? error}\n`;
    } else if (type === 'test:stdout' || type === 'test:stderr') {
      yield data.message;
    }
  }
  yield `${passed} passed, ${failed} failed\n`;
}
