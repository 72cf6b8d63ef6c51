#pragma once

class PageRegistry;
class ProviderContainer;

// The one place where each feature registers the pages of its routes.
void registerFeaturePages(PageRegistry& pages, ProviderContainer& container);
