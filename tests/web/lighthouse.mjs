// SPDX-License-Identifier: GPL-3.0-or-later
// Lighthouse on its default settings (a mid-range phone on a slow mobile
// network, simulated) against a page, in Debian's Chromium started headless
// with the browser tests' flags (engines.mjs). Shared by the test of the
// accessibility, best-practice and SEO scores and by the benchmark of the
// performance score.
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';
import { chromiumFlags, chromiumPath } from './engines.mjs';

// Lighthouse's report (its "LHR") of `url`, for the given categories and
// single audits, or all of them.
export async function audit(url, { categories, audits } = {}) {
  const chrome = await chromeLauncher.launch({ chromePath: chromiumPath, chromeFlags: ['--headless=new', ...chromiumFlags] });
  try {
    const result = await lighthouse(url, { port: chrome.port, logLevel: 'error', onlyCategories: categories, onlyAudits: audits });
    return result.lhr;
  } finally {
    chrome.kill();
  }
}

// The audits of `report` that count towards `category` and fell short,
// one line each.
export function shortfalls(report, category) {
  return report.categories[category].auditRefs
    .filter((ref) => ref.weight > 0)
    .map((ref) => report.audits[ref.id])
    .filter((result) => result.score !== null && result.score < 1)
    .map((result) => `${result.id}: ${result.score}${result.displayValue ? ` (${result.displayValue})` : ''}`);
}
